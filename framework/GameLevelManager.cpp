#include "framework/GameLevelManager.h"

#include <algorithm>
#include <utility>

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
    std::shared_ptr<LEVEL_DATA> row = table.ContainsKey(id) ? table.At(id) : nullptr;
    if (!row) {
        m_currentLevel = nullptr;
        BK::Debugger::LogError("[Brelko] 没有这一关 id={0}", id);
        return;
    }
    SceneChangeController* change = SceneChangeController::Instance();
    if (!change) return;  // shutting down
    // A change asked for while another runs is queued behind it: each change's end is told which
    // change it was, so the one that was superseded does not prepare against the newer row.
    const int thisChange = m_lastChange + 1;
    std::shared_ptr<LEVEL_DATA> previous = std::exchange(m_currentLevel, row);
    engine::Ref<GameLevelManager> self = this;
    change->m_finish = engine::Delegate<void()>([self, thisChange] {
        if (self) self->OnChangeEnded(thisChange);
    });
    if (!change->StartChange({row->SCENE.value_or(""), m_uiScene})) {
        // Refused (logged by the switcher): the level on screen stays the current one.
        m_currentLevel = std::move(previous);
        return;
    }
    m_lastChange = thisChange;
    m_changingLevel = std::move(row);
}

void GameLevelManager::OnChangeEnded(int change) {
    if (change != m_lastChange) {
        BK::Debugger::LogDebug("[Brelko] a later level change replaces this one; no prepare yet");
        return;
    }
    OnChangeFinished();
}

void GameLevelManager::LoadCurrentLevel() {
    ObjLevels& levels = GameSaver::Instance()->Record()->levels;
    const auto& table = DICT_LEVEL::Para();
    if (!table.Find(levels.currentLevelID)) {
        // A save from another table (or a damaged one) would leave the game on the empty start-up
        // scene for ever: it goes on from the table's first level, the rest of the record kept.
        const auto first = std::find_if(table.begin(), table.end(), [](const auto& e) { return e.second; });
        if (first == table.end()) {
            BK::Debugger::LogError(
                "[Brelko] the level table holds no level; saved current level {0} not loaded",
                levels.currentLevelID);
            return;
        }
        BK::Debugger::LogError(
            "[Brelko] the saved current level {0} is not in the level table; going on from its first level "
            "{1}",
            levels.currentLevelID, first->first);
        levels.currentLevelID = first->first;
    }
    LoadLevel(levels.currentLevelID);
}

void GameLevelManager::UnlockLevel() {
    ObjPlayer* record = GameSaver::Instance()->Record();
    record->levels.LevelPassed(0);
    if (GameLevelManager* self = Instance()) self->LoadCurrentLevel();
}

void GameLevelManager::OnChangeFinished() {
    // The scene named is the one the change loaded: a later LoadLevel of an unknown id clears
    // m_currentLevel but does not undo the change.
    const std::shared_ptr<LEVEL_DATA>& loaded = m_changingLevel ? m_changingLevel : m_currentLevel;
    BK::Debugger::Log("[Brelko] 加载{0}场景成功", loaded ? loaded->SCENE : std::optional<std::string>());
    if (s_gamePrepare) s_gamePrepare();
}

std::string GameLevelManager::GetCurLevelName() const {
    return m_currentLevel ? m_currentLevel->NAME.value_or("") : "无";
}

int GameLevelManager::GetCurLevelIdx() const {
    return m_currentLevel ? m_currentLevel->INDEX : 0;
}
