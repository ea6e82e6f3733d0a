#pragma once
// The file side of saving: configures the save store, loads the main copy else the backup else a
// new record, and saves to the main copy and then the backup. Called by GameSaver only (and the
// save CLI); every store failure is caught here and logged.
#include <set>
#include <string>

#include "foundation/Singleton.h"
#include "persistence/ObjPlayer.h"

// Which copy a load came from.
enum class SaveCopy { Main, BackUp, New };

class GameSaverStorage : public BK::Singleton<GameSaverStorage> {
public:
    void Init();
    // Never fails: a fresh record when neither copy can be loaded. `from` says which one it was.
    ObjPlayer Load(SaveCopy* from = nullptr);
    // Writes the main copy, then the backup; a failed main write leaves the backup as it was.
    // False (with the reason in `error`) when either write failed or there was no record. A copy
    // that Load could not read is moved aside first, never written over.
    bool Save(const ObjPlayer* objPlayer, std::string* error = nullptr);
    std::string GetSaveDataPath() const;

private:
    bool WriteCopy(const std::string& identifier, const ObjPlayer& record, const char* okLine,
                   const char* failLine, std::string* error);

    // Identifiers whose file existed at Load and could not be read (corrupt, or another password).
    std::set<std::string> m_unreadable;
};
