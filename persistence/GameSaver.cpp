#include "persistence/GameSaver.h"

#include "foundation/Debugger.h"
#include "persistence/GameSaverStorage.h"

void GameSaver::Load() {
    if (m_alreadyLoad) return;
    // Set first, so a load that fails is not retried.
    m_alreadyLoad = true;
    GameSaverStorage::Instance()->Init();
    try {
        record = std::make_unique<ObjPlayer>(GameSaverStorage::Instance()->Load(&m_loadedFrom));
    } catch (const std::exception& e) {
        // Readers rely on a record being there whatever happened to the files.
        BK::Debugger::LogException(e);
        record = std::make_unique<ObjPlayer>();
    }
    record->Init();
}

bool GameSaver::Save() {
    if (!m_alreadyLoad) return true;
    m_lastSaveError.clear();
    return GameSaverStorage::Instance()->Save(record.get(), &m_lastSaveError);
}
