#pragma once
// The game's entry to the saved progress: Record() loads it once per app run, on first use, and every
// reader (level and item managers, UI and debug panels) changes that one object in place; Save()
// writes it, but only once something has been loaded, on the writer thread so no frame waits.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "persistence/GameSaverStorage.h"
#include "persistence/ObjPlayer.h"

class GameSaver : public BK::Singleton<GameSaver> {
public:
    ObjPlayer* Record() {
        Load();
        return record.get();
    }
    void Load();
    // Queues the record's save (it is encoded now) and returns at once; the files are written on the
    // writer thread, main copy then backup. The outcome is logged on the main thread when the save
    // ends, and `done` (if any) gets it then: true once both copies are durable. With nothing
    // loaded yet there is nothing to write: `done` gets true at once. False when no save was queued.
    bool Save(std::function<void(bool)> done = {});
    // Waits for every queued save. False when a save since the last wait failed; lastSaveError
    // then holds the first failure's reason. For callers that need the result (tools, tests).
    bool WaitForSaves();
    const std::string& lastSaveError() const { return m_lastSaveError; }
    // Every save of this run that failed, whether or not anyone waited for it: the count, and the
    // reasons of the first kKeptSaveErrors (a full disk fails every save of a long run alike).
    static constexpr std::size_t kKeptSaveErrors = 20;
    int saveErrorCount() const { return m_saveErrorCount; }
    const std::vector<std::string>& saveErrors() const { return m_saveErrors; }
    // The copy the record was loaded from (New until loaded, and when neither copy could be read).
    SaveCopy loadedFrom() const { return m_loadedFrom; }

private:
    std::unique_ptr<ObjPlayer> record;
    bool m_alreadyLoad = false;
    SaveCopy m_loadedFrom = SaveCopy::New;
    std::string m_lastSaveError;
    bool m_saveFailed = false;
    int m_saveErrorCount = 0;
    std::vector<std::string> m_saveErrors;
};
