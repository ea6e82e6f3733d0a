/*
 * Exercises how the player record is loaded, saved and written in the background, using files in a
 * SaveWorld that each test builds first. Tests put the main and backup copies in some state, touch
 * the record through GameSaver or GameSaverStorage, then compare file contents, log lines and the
 * reported source of the load. The copies must be prepared before the first Record() call, because
 * later calls hand back the same record. Saves are queued, so a test waits for them before it
 * looks at the files. Failures are produced by a hook that sees each file step and makes it fail
 * by returning false.
 */
#include "persistence/GameSaver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <optional>

#include "engine/storage/SafeFile.h"
#include "engine/storage/WriteQueue.h"
#include "persistence/GameSaverApplication.h"
#include "persistence/GameSaverStorage.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"
#include "tests/persistence/SaveWorld.h"

namespace {

// Writes a record as the game would, as both copies, with the first level's score as a marker.
void WriteCopies(int mainScore, int backUpScore) {
    // Tests call this before their first Record(), so the store is configured here rather than by
    // whatever the load does.
    SaveStore::Configure({.reportErrors = true, .encrypt = true, .baseFolder = ""});
    // Different scores show which copy a load came from: after WriteCopies(1, 2), a marker of 2
    // can only be the backup's.
    for (auto [id, score] : {std::pair{GameSaverConstant::g_identifier, mainScore},
                             std::pair{GameSaverConstant::g_identifierBackUp, backUpScore}}) {
        ObjPlayer p;
        // The record gets this one level only, so it is the front element that MarkerScore reads,
        // even after a load has added the table's other levels behind it.
        p.levels.CreateLevel(3010101).score = score;
        p.levels.currentLevelID = 3010101;
        SaveStore::Save(id, p);
    }
}

// Replaces the whole content with plain text. The temporary stream closes at the end of the
// statement, so the bytes are in the file when the function returns.
void Damage(const std::string& path) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "not a save";
}

// Needs at least one level, since front() on an empty list is undefined.
int MarkerScore(const ObjPlayer& p) {
    return p.levels.levels.front().score;
}

// When the read yields nothing the result is "<absent>", so a missing file can be checked by the
// same comparison as file contents and stays distinct from an empty file.
std::string Bytes(const std::string& path) {
    return engine::SafeFile::Read(path).value_or("<absent>");
}

// Whether `path` is a temp file of a write to `target`.
bool IsTempOf(const std::string& path, const std::string& target) {
    // Searching from position 0 only makes this a prefix test: "x.tmp1" matches the target "x",
    // while "x" itself and "x.corrupt" do not.
    return path.rfind(target + ".tmp", 0) == 0;
}

// A save as the tools make it: queued, then waited for.
bool SaveAndWait() {
    // Save() returning true means only that the save was queued; whether the files were written is
    // known from WaitForSaves(). False therefore covers both a save that was not accepted and one
    // that failed later.
    return GameSaver::Instance()->Save() && GameSaver::Instance()->WaitForSaves();
}

// Searches the target's folder by prefix, so nothing here depends on what follows ".tmp" in the
// name. The folder must exist, or the iterator throws.
bool TempLeftBeside(const std::string& target) {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(target).parent_path()))
        if (IsTempOf(e.path().string(), target)) return true;
    return false;
}

}  // namespace

TEST(GameSaver, FirstStartMakesANewRecordAndWritesNothing) {
    SaveWorld w;
    ObjPlayer* record = GameSaver::Instance()->Record();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(GameSaver::Instance()->loadedFrom(), SaveCopy::New);
    EXPECT_EQ(record->name, "Player");
    EXPECT_EQ(record->levels.currentLevelID, 3010101);
    ASSERT_EQ(record->levels.levels.size(), 3u);
    for (const ObjLevelRecord& l : record->levels.levels)
        EXPECT_EQ(l.levelState, LevelState::Lock);
    ASSERT_EQ(record->bag.items.size(), 2u);
    EXPECT_EQ(record->bag.items.front().count, 100);
    // Making a new record leaves the disk alone; files appear only with a save.
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));
    EXPECT_FALSE(engine::SafeFile::Exists(w.BackUpPath()));
    EXPECT_EQ(GameSaver::Instance()->Record(), record) << "one shared record per run";
}

TEST(GameSaver, LoadLogsEachStepAndRunsInitOnTheLoadedRecord) {
    SaveWorld w;
    WriteCopies(7, 7);
    // Taken after the copies are written, so log lines from preparing them are left out of the
    // comparison.
    const size_t from = w.lines.size();
    ObjPlayer* record = GameSaver::Instance()->Record();
    const std::string path = w.MainPath();
    const std::vector<std::string> expected = {
        "[Brelko] 开始初始化存档数据，保存存档路径为:" + path,
        "[Brelko] 初始化存档数据完成，保存存档路径为:" + path,
        "[Brelko] 开始加载存档......",
        "[Brelko] 加载主存档成功",
        "[Brelko] 加载存档结束.",
        "[Brelko] 根据levels数据表创建关卡数据",
    };
    const std::vector<std::string> got = w.Messages(from);
    // Guards the next check, which would step past the end of a shorter list.
    ASSERT_GE(got.size(), expected.size());
    // Only the leading lines are compared, so the load may log more after them.
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + expected.size()), expected);
    EXPECT_EQ(MarkerScore(*record), 7);
    EXPECT_EQ(record->levels.levels.size(), 3u) << "Init added the table's other levels";
    EXPECT_NE(record->saveTimeStamp, "0");
}

TEST(GameSaver, LoadPrefersMainThenBackUpThenANewRecord) {
    const struct {
        const char* name;
        bool damageMain, damageBackUp, removeMain;
        SaveCopy from;
        int score;
        // Counts failure lines of both copies together. An absent copy is no error, and a corrupt
        // backup behind a valid main gives 0 because it is not read; with both corrupt each adds
        // one, giving 2.
        int errorLines;
    } cases[] = {
        {"both valid: only the main is read", false, false, false, SaveCopy::Main, 1, 0},
        {"main valid, backup corrupt", false, true, false, SaveCopy::Main, 1, 0},
        {"main corrupt, backup valid", true, false, false, SaveCopy::BackUp, 2, 1},
        {"main absent, backup valid", false, false, true, SaveCopy::BackUp, 2, 0},
        {"both corrupt", true, true, false, SaveCopy::New, 0, 2},
    };
    for (const auto& c : cases) {
        SaveWorld w;
        WriteCopies(1, 2);
        if (c.damageMain) Damage(w.MainPath());
        if (c.removeMain) engine::SafeFile::Remove(w.MainPath());
        if (c.damageBackUp) Damage(w.BackUpPath());
        ObjPlayer* record = GameSaver::Instance()->Record();
        EXPECT_EQ(GameSaver::Instance()->loadedFrom(), c.from) << c.name;
        // A new record scores 0, which differs from both markers, 1 and 2.
        EXPECT_EQ(MarkerScore(*record), c.score) << c.name;
        EXPECT_EQ(w.Count("[Brelko] 加载主存档失败:") + w.Count("[Brelko] 加载备份存档失败:"), c.errorLines)
            << c.name;
        if (c.from == SaveCopy::New) {
            EXPECT_EQ(w.Count("[Brelko] 没有存档，创建一份新的存档"), 1) << c.name;
        }
    }
}

TEST(GameSaver, SaveAfterLoadingFromTheBackUpRewritesBothCopies) {
    SaveWorld w;
    WriteCopies(1, 2);
    Damage(w.MainPath());
    // Loads marker 2 from the backup. The save must then put 2 in the main copy as well, rather
    // than leave the damaged file there.
    GameSaver::Instance()->Record();
    SaveAndWait();
    for (const std::string& id : {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp})
        EXPECT_EQ(MarkerScore(SaveStore::Load<ObjPlayer>(id).value()), 2) << id;
}

// Progress in a copy that could not be read (damaged, or written under another password) must
// survive the fresh record's first save: the copy is moved aside, and where it went is logged.
TEST(GameSaver, ACopyThatCouldNotBeReadIsMovedAsideNotWrittenOver) {
    const struct {
        const char* name;
        bool damageMain, damageBackUp;
    } cases[] = {
        {"both unreadable", true, true},
        {"main unreadable, backup loaded", true, false},
    };
    for (const auto& c : cases) {
        SaveWorld w;
        WriteCopies(1, 2);
        if (c.damageMain) Damage(w.MainPath());
        if (c.damageBackUp) Damage(w.BackUpPath());
        // Read before the load and save, because the save replaces this file.
        const std::string oldBackUp = Bytes(w.BackUpPath());
        GameSaver::Instance()->Record();
        ASSERT_TRUE(SaveAndWait()) << c.name;
        EXPECT_EQ(Bytes(w.MainPath() + ".corrupt"), "not a save") << c.name;
        EXPECT_EQ(w.Count("[Brelko] unreadable save copy " + w.MainPath() + " moved aside to " +
                          w.MainPath() + ".corrupt"),
                  1)
            << c.name;
        // Only a copy that failed to read is moved. In the second case the backup was the source
        // of the load, so it is written over in the ordinary way and no ".corrupt" file appears
        // beside it.
        EXPECT_EQ(Bytes(w.BackUpPath() + ".corrupt"), c.damageBackUp ? oldBackUp : "<absent>") << c.name;
        for (const std::string& id : {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp})
            EXPECT_TRUE(SaveStore::Load<ObjPlayer>(id).has_value()) << c.name << ": " << id;

        // Once written over with a readable record, later saves move nothing more aside.
        ASSERT_TRUE(SaveAndWait());
        // The first move already holds the name ".corrupt", so a second one would need another
        // name.
        EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath() + ".corrupt.2")) << c.name;
    }
}

// A folder or pipe in the main copy's place made every later save fail; a valid but empty record
// loaded as a fresh one and the next save wrote it over the good backup.
TEST(GameSaver, WhateverIsNotARecordInTheMainPlaceIsMovedAsideAndTheBackupLoads) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything; the last one
        // reaches the main copy through its identifier instead of the path.
        void (*put)(const std::string& path);
    } cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"an encrypted {}",
         [](const std::string&) {
             // Going through the store makes a file that decrypts and parses properly, so what has
             // to be rejected is its content, not its encoding.
             SaveStore::SaveJson(GameSaverConstant::g_identifier, nlohmann::ordered_json::object());
         }},
    };
    for (const auto& c : cases) {
        SaveWorld w;
        WriteCopies(1, 2);
        // The place must be free first: mkfifo fails when the name is already taken.
        engine::SafeFile::Remove(w.MainPath());
        c.put(w.MainPath());
        EXPECT_EQ(MarkerScore(*GameSaver::Instance()->Record()), 2) << c.name;
        EXPECT_EQ(GameSaver::Instance()->loadedFrom(), SaveCopy::BackUp) << c.name;
        ASSERT_TRUE(SaveAndWait()) << c.name;
        // What was moved may be a folder or a pipe rather than a regular file, hence the check for
        // an entry.
        EXPECT_TRUE(engine::SafeFile::EntryExists(w.MainPath() + ".corrupt")) << c.name;
        for (const std::string& id : {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp})
            EXPECT_EQ(MarkerScore(*SaveStore::Load<ObjPlayer>(id)), 2) << c.name << ": " << id;
    }
}

TEST(GameSaver, AnUnreadableCopyThatCannotBeMovedAsideIsNotWrittenOver) {
    SaveWorld w;
    WriteCopies(1, 2);
    Damage(w.MainPath());
    Damage(w.BackUpPath());
    GameSaver::Instance()->Record();
    engine::SafeFile::SetFaultHook([&](engine::FileOp op, const std::string& path) {
        // For a rename the hook is given the destination, so this blocks only the move to
        // ".corrupt" and lets every other step through.
        return !(op == engine::FileOp::Rename && path == w.MainPath() + ".corrupt");
    });
    EXPECT_FALSE(SaveAndWait());
    EXPECT_NE(GameSaver::Instance()->lastSaveError().find("cannot be moved aside"), std::string::npos)
        << GameSaver::Instance()->lastSaveError();
    EXPECT_EQ(Bytes(w.MainPath()), "not a save");
    // The save stops at the main copy, so the unreadable backup also keeps its bytes.
    EXPECT_EQ(Bytes(w.BackUpPath()), "not a save") << "no backup after a failed main save";
}

TEST(GameSaver, SaveBeforeAnyLoadDoesNothing) {
    SaveWorld w;
    SaveAndWait();
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));
    // Without a loaded record the save ends before its opening log line, not merely before the
    // file write.
    EXPECT_EQ(w.Count("[Brelko] 开始保存存档"), 0);
}

TEST(GameSaverStorage, SavingNoRecordLogsTheError) {
    SaveWorld w;
    // This test goes to the storage directly, without GameSaver, so it does the initialisation
    // itself.
    GameSaverStorage::Instance()->Init();
    EXPECT_FALSE(GameSaverStorage::Instance()->Save(nullptr));
    EXPECT_EQ(w.Count("[Brelko] 保存存档失败:objPlayer为空，objPlayer == null:True"), 1);
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));
}

TEST(GameSaverStorage, SaveWritesMainThenBackUpWithTheirLogLines) {
    SaveWorld w;
    std::vector<std::string> renamed;
    // Returns true for every step, so it only records. The order of the renames shows the main
    // copy was replaced before the backup.
    engine::SafeFile::SetFaultHook([&](engine::FileOp op, const std::string& path) {
        if (op == engine::FileOp::Rename) renamed.push_back(path);
        return true;
    });
    ObjPlayer* record = GameSaver::Instance()->Record();
    const size_t from = w.lines.size();
    SaveAndWait();
    EXPECT_EQ(renamed, (std::vector<std::string>{w.MainPath(), w.BackUpPath()}));
    EXPECT_EQ(w.Messages(from),
              (std::vector<std::string>{"[Brelko] 开始保存存档......", "[Brelko] 保存主存档成功",
                                        "[Brelko] 保存备份存档成功"}));
    EXPECT_EQ(SaveStore::Load<ObjPlayer>(GameSaverConstant::g_identifierBackUp).value(), *record);
}

// Each file step of a save fails in turn, on the main copy and on the backup; the copies then hold
// the last good state (the main may hold the new one once its rename went through).
TEST(GameSaverStorage, AFailedStepOfASaveLeavesTheLastGoodState) {
    const engine::FileOp ops[] = {engine::FileOp::Open, engine::FileOp::Write, engine::FileOp::Fsync,
                                  engine::FileOp::Rename, engine::FileOp::FsyncDir};
    // Two copies times five steps gives ten runs, each in its own SaveWorld.
    for (bool onMain : {true, false}) {
        for (engine::FileOp op : ops) {
            SaveWorld w;
            const std::string label =
                std::string(onMain ? "main" : "backup") + " op " + std::to_string(int(op));
            ObjPlayer* record = GameSaver::Instance()->Record();
            record->levels.levels.front().score = 1;
            // Puts score 1 in both copies. It must finish before the hook is set, or there would
            // be no good state to fall back on.
            SaveAndWait();
            const std::string oldMain = Bytes(w.MainPath()), oldBackUp = Bytes(w.BackUpPath());

            const std::string target = onMain ? w.MainPath() : w.BackUpPath();
            std::string writing;  // the temp file of the copy being written
            engine::SafeFile::SetFaultHook([&](engine::FileOp o, const std::string& path) {
                // Later steps may name another path, as a rename names its destination, so the
                // last opened file tells which copy a step belongs to. It is set before the test
                // below so that a failing Open is matched too.
                if (o == engine::FileOp::Open) writing = path;
                return !(o == op && IsTempOf(writing, target));
            });
            record->levels.levels.front().score = 2;
            SaveAndWait();
            // Lifted before the checks so that the load below runs without injected failures.
            engine::SafeFile::SetFaultHook(nullptr);

            EXPECT_EQ(w.Count(onMain ? "[Brelko] 保存主存档失败!!!!:" : "[Brelko] 保存备份存档失败!!!!:"), 1)
                << label;
            EXPECT_FALSE(TempLeftBeside(target)) << label;
            // The folder sync follows the rename, so when it fails the new file is already in
            // place although the save reports an error.
            const bool renamed = op == engine::FileOp::FsyncDir;
            if (onMain) {
                EXPECT_TRUE(Bytes(w.BackUpPath()) == oldBackUp) << label << ": backup untouched";
                if (!renamed) {
                    EXPECT_TRUE(Bytes(w.MainPath()) == oldMain) << label;
                }
            } else {
                // The main copy was complete before the backup began, so a failing backup does not
                // undo it.
                EXPECT_EQ(MarkerScore(SaveStore::Load<ObjPlayer>(GameSaverConstant::g_identifier).value()), 2)
                    << label;
                if (!renamed) {
                    EXPECT_TRUE(Bytes(w.BackUpPath()) == oldBackUp) << label;
                }
            }
            SaveCopy from = SaveCopy::New;
            // Reads from disk again; the shared record in memory holds score 2 whatever happened
            // to the files.
            const ObjPlayer next = GameSaverStorage::Instance()->Load(&from);
            EXPECT_EQ(from, SaveCopy::Main) << label;
            // A failed write of the main copy gives 1; a failed folder sync on it gives 2, as does
            // any failure on the backup.
            EXPECT_EQ(MarkerScore(next), (onMain && !renamed) ? 1 : 2) << label;
        }
    }
}

TEST(GameSaverApplication, GoingToTheBackgroundSavesAndComingBackDoesNot) {
    SaveWorld w;
    w.world.Create("_AppObject")->AddComponent<GameSaverApplication>();
    GameSaver::Instance()->Record();
    w.world.Step();

    w.world.Pause(true);
    w.world.Step();
    // The save made on pausing is queued, so its files can be checked only after this wait.
    GameSaver::Instance()->WaitForSaves();
    EXPECT_EQ(w.Count("[Brelko] 开始游戏暂停存档...... focus =True"), 1);
    EXPECT_EQ(w.Count("[Brelko] 游戏暂停存档结束. focus =True"), 1);
    EXPECT_TRUE(engine::SafeFile::Exists(w.MainPath()));
    EXPECT_TRUE(engine::SafeFile::Exists(w.BackUpPath()));

    // Remembered so that the resume can be shown to start no further save.
    const int saves = w.Count("[Brelko] 开始保存存档");
    w.world.Pause(false);
    w.world.Step();
    // Despite its wording, this line marks a resume here, where no save was started.
    EXPECT_EQ(w.Count("[Brelko] 游戏暂停存档失败. focus =False"), 1);
    EXPECT_EQ(w.Count("[Brelko] 开始保存存档"), saves);

    // The quit waits for its save; the end line follows the copies' lines, once they are durable.
    const size_t from = w.lines.size();
    // No wait follows, unlike after the pause: the lines and the empty queue below must already
    // hold when Quit returns.
    w.world.Quit();
    EXPECT_EQ(w.Messages(from),
              (std::vector<std::string>{"[Brelko] 开始游戏退出存档......", "[Brelko] 开始保存存档......",
                                        "[Brelko] 保存主存档成功", "[Brelko] 保存备份存档成功",
                                        "[Brelko] 游戏退出存档结束."}));
    EXPECT_EQ(engine::WriteQueue::Pending(), 0u);
}

// The game's saves return before the files are written: the record is taken as it was at the call,
// and the result lines and the callback come only once both copies are on the disk.
TEST(GameSaver, AQueuedSaveKeepsTheRecordAsItWasAndReportsWhenDurable) {
    SaveWorld w;
    ObjPlayer* record = GameSaver::Instance()->Record();
    record->levels.levels.front().score = 7;
    std::promise<void> gate;
    // The save queued next has to wait behind this job, which keeps the files unwritten until the
    // gate opens. If the test leaves early, destroying the promise also releases the job, and that
    // happens before the SaveWorld declared above it goes away.
    engine::WriteQueue::Post([held = gate.get_future().share()] { held.wait(); });  // hold the writer
    // Empty means the callback has not run, which a plain bool could not tell from a reported
    // failure.
    std::optional<bool> reported;
    ASSERT_TRUE(GameSaver::Instance()->Save([&](bool ok) { reported = ok; }));
    // Changed after the call but before anything is written; both copies must still hold 7.
    record->levels.levels.front().score = 8;

    // Nothing has finished while the gate is shut, so this delivers no callback.
    engine::WriteQueue::DeliverFinished();
    EXPECT_FALSE(reported.has_value());
    EXPECT_EQ(w.Count("[Brelko] 保存主存档成功"), 0);
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));

    gate.set_value();
    // Waiting also delivers the result, so the callback has run by the next line.
    ASSERT_TRUE(GameSaver::Instance()->WaitForSaves());
    EXPECT_EQ(reported, std::optional<bool>(true));
    for (const std::string& id : {GameSaverConstant::g_identifier, GameSaverConstant::g_identifierBackUp})
        EXPECT_EQ(MarkerScore(SaveStore::Load<ObjPlayer>(id).value()), 7) << id;
}

// A deferred failure reaches the waiting caller and the callback, with its log line.
TEST(GameSaver, AQueuedSaveThatFailsSaysSoWhenItEnds) {
    SaveWorld w;
    GameSaver::Instance()->Record();
    engine::SafeFile::SetFaultHook(
        [](engine::FileOp op, const std::string&) { return op != engine::FileOp::Fsync; });
    std::optional<bool> reported;
    // Still true, because the failure happens only when the queued write runs.
    ASSERT_TRUE(GameSaver::Instance()->Save([&](bool ok) { reported = ok; }));
    EXPECT_FALSE(GameSaver::Instance()->WaitForSaves());
    engine::SafeFile::SetFaultHook(nullptr);
    EXPECT_EQ(reported, std::optional<bool>(false));
    EXPECT_NE(GameSaver::Instance()->lastSaveError().find("the main copy was not written"), std::string::npos)
        << GameSaver::Instance()->lastSaveError();
    EXPECT_EQ(w.Count("[Brelko] 保存主存档失败!!!!:"), 1);
    // This text begins both the success and the failure line of the backup, so 0 shows it was
    // never tried.
    EXPECT_EQ(w.Count("[Brelko] 保存备份存档"), 0);
    // The next wait starts clean; the run's tally keeps the failure for the report.
    EXPECT_TRUE(SaveAndWait());
    // Stays at 1 after the successful save just made: that save neither adds to the tally nor
    // clears it.
    EXPECT_EQ(GameSaver::Instance()->saveErrorCount(), 1);
    ASSERT_EQ(GameSaver::Instance()->saveErrors().size(), 1u);
    EXPECT_NE(GameSaver::Instance()->saveErrors()[0].find("fsync"), std::string::npos);
}

TEST(GameSaverApplication, QuittingBeforeAnythingWasReadSavesNothing) {
    SaveWorld w;
    w.world.Create("_AppObject")->AddComponent<GameSaverApplication>();
    w.world.Step();
    w.world.Quit();
    // The quit handler runs and logs its start, but with no record loaded no save begins and no
    // file is made.
    EXPECT_EQ(w.Count("[Brelko] 开始游戏退出存档......"), 1);
    EXPECT_EQ(w.Count("[Brelko] 开始保存存档"), 0);
    EXPECT_FALSE(engine::SafeFile::Exists(w.MainPath()));
}
