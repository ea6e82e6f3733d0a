/*
 * Command-line tools that show, delete or advance the saved game through the game's own saver.
 * Show and Pass work on the record GameSaver holds, while Reset works on the stored files
 * directly. Each returns 0 on success and 1 on failure, and keeps the JSON record on `out`, apart
 * from the notes on `err`.
 */
#include "persistence/SaveTool.h"

#include "persistence/GameSaver.h"
#include "persistence/GameSaverConstant.h"
#include "persistence/GameSaverStorage.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"

namespace {

const char* CopyName(SaveCopy copy) {
    switch (copy) {
        case SaveCopy::Main:
            return "main copy";
        case SaveCopy::BackUp:
            return "backup copy";
        case SaveCopy::New:
            return "no readable copy: a new record";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const std::string& IdentifierOf(SaveCopy copy) {
    return copy == SaveCopy::BackUp ? GameSaverConstant::g_identifierBackUp : GameSaverConstant::g_identifier;
}

void Print(std::ostream& out, const ObjPlayer& record) {
    out << nlohmann::ordered_json(record).dump(2) << "\n";
}

}  // namespace

int SaveTool::Show(std::ostream& out, std::ostream& err) {
    const ObjPlayer& record = *GameSaver::Instance()->Record();
    const SaveCopy from = GameSaver::Instance()->loadedFrom();
    // A new record came from no file, so the note names the folder that was searched instead of a
    // path.
    err << "loaded from " << CopyName(from) << " ("
        << (from == SaveCopy::New ? SaveStore::BaseFolder() : SaveStore::PathOf(IdentifierOf(from))) << ")\n";
    Print(out, record);
    return 0;
}

int SaveTool::Reset(std::ostream& out, std::ostream& err) {
    // Init configures the store, including the folder, so it must precede the Exists, Delete and
    // PathOf calls below.
    GameSaverStorage::Instance()->Init();
    for (const std::string& id : {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp}) {
        const bool had = SaveStore::Exists(id);
        // An absent copy is not an error. A failed deletion ends the loop, so if the main copy
        // fails the backup stays untouched.
        if (had && !SaveStore::Delete(id)) {
            err << "cannot delete " << SaveStore::PathOf(id) << "\n";
            return 1;
        }
        out << (had ? "deleted " : "absent ") << SaveStore::PathOf(id) << "\n";
    }
    return 0;
}

int SaveTool::Pass(std::ostream& out, std::ostream& err) {
    ObjPlayer& record = *GameSaver::Instance()->Record();
    // Copied before LevelPassed, which can move currentLevelID on; the messages need the level
    // that was passed.
    const std::int32_t passed = record.levels.currentLevelID;
    SaveResult saved = SaveResult::NotDue;
    if (!record.levels.LevelPassed(0, &saved)) {
        err << "the current level " << passed << " has no record; nothing changed\n";
        return 1;
    }
    // The save was queued: its outcome is known once it is on the disk.
    if (saved == SaveResult::Saved && !GameSaver::Instance()->WaitForSaves()) saved = SaveResult::Failed;
    switch (saved) {
        case SaveResult::Failed:
            err << "passed " << passed << ", but the save failed: " << GameSaver::Instance()->lastSaveError()
                << "\n";
            return 1;
        case SaveResult::Saved:
            err << "passed " << passed << ", current level " << record.levels.currentLevelID << "; saved\n";
            break;
        // Still a success: the pass is in the record printed below, but not yet on disk.
        case SaveResult::NotDue:
            err << "passed " << passed << "; it has no next level, so nothing was saved yet\n";
            break;
    }
    Print(out, record);
    return 0;
}
