#include "framework/GameLevelManager.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "foundation/Debugger.h"
#include "framework/SceneChangeController.h"
#include "persistence/GameSaver.h"
#include "tables/DICT_LEVEL.h"

HUEWAVE_COMPONENT(GameLevelManager, "GameLevelManager");

void GameLevelManager::Reflect(engine::FieldVisitor& v) {
    v.Field("m_uiScene", m_uiScene);
}

void GameLevelManager::LoadLevel(int id) {
    const auto& table = DICT_LEVEL::Para();
    m_currentLevel = table.ContainsKey(id) ? table.At(id) : nullptr;
    if (!m_currentLevel) {
        BK::Debugger::LogError("[Brelko] 没有这一关 id={0}", id);
        return;
    }
    SceneChangeController* change = SceneChangeController::Instance();
    if (!change) return;  // shutting down
    change->m_finish = engine::Delegate<void()>::Bind(this, &GameLevelManager::OnChangeFinished);
    change->StartChange({m_currentLevel->SCENE.value_or(""), m_uiScene});
}

void GameLevelManager::LoadCurrentLevel() {
    ObjPlayer* record = GameSaver::Instance()->Record();
    LoadLevel(record->levels.currentLevelID);
}

void GameLevelManager::UnlockLevel() {
    ObjPlayer* record = GameSaver::Instance()->Record();
    record->levels.LevelPassed(0);
    if (GameLevelManager* self = Instance()) self->LoadCurrentLevel();
}

void GameLevelManager::OnChangeFinished() {
    // The row may be gone when a later LoadLevel named an unknown id during the change.
    BK::Debugger::Log("[Brelko] 加载{0}场景成功",
                      m_currentLevel ? m_currentLevel->SCENE : std::optional<std::string>());
    if (s_gamePrepare) s_gamePrepare();
}

std::string GameLevelManager::GetCurLevelName() const {
    return m_currentLevel ? m_currentLevel->NAME.value_or("") : "无";
}

int GameLevelManager::GetCurLevelIdx() const {
    return m_currentLevel ? m_currentLevel->INDEX : 0;
}
