#pragma once
// The game's entry to the saved progress: Record() loads it once per app run, on first use, and every
// reader (level and item managers, UI and debug panels) changes that one object in place; Save()
// writes it, but only once something has been loaded.
#include <memory>
#include <string>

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
    // False when the record could not be written (the reason in lastSaveError); true when it was,
    // and when nothing was loaded yet, so there was nothing to write.
    bool Save();
    const std::string& lastSaveError() const { return m_lastSaveError; }
    // The copy the record was loaded from (New until loaded, and when neither copy could be read).
    SaveCopy loadedFrom() const { return m_loadedFrom; }

private:
    std::unique_ptr<ObjPlayer> record;
    bool m_alreadyLoad = false;
    SaveCopy m_loadedFrom = SaveCopy::New;
    std::string m_lastSaveError;
};
