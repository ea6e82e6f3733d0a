#include "persistence/GameSaver.h"

#include "engine/storage/WriteQueue.h"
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

bool GameSaver::Save(std::function<void(bool)> done) {
    if (!m_alreadyLoad) {
        if (done) done(true);
        return true;
    }
    return GameSaverStorage::Instance()->SaveQueued(
        record.get(), [done = std::move(done)](bool ok, const std::string& error) {
            // Looked up again: a test's world reset may have replaced this object meanwhile.
            GameSaver& saver = *Instance();
            if (!ok) {
                if (!saver.m_saveFailed) saver.m_lastSaveError = error;
                saver.m_saveFailed = true;
                ++saver.m_saveErrorCount;
                if (saver.m_saveErrors.size() < kKeptSaveErrors) saver.m_saveErrors.push_back(error);
            }
            if (done) done(ok);
        });
}

bool GameSaver::WaitForSaves() {
    engine::WriteQueue::Flush();
    const bool ok = !m_saveFailed;
    m_saveFailed = false;
    if (ok) m_lastSaveError.clear();
    return ok;
}
