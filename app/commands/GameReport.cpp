// The game's own fields of the play report: the app-level state and the current level.
#include "app/Report.h"
#include "engine/core/World.h"
#include "flow/state/GameController.h"
#include "framework/GameLevelManager.h"

namespace {

// Found, not created: a run that never started the framework reports no state.
app::ReportRegistrar s_gameReport([](nlohmann::ordered_json& r) {
    if (auto* game = engine::FindObjectOfType<GameController>()) r["gameState"] = ToString(game->GameState());
    if (auto* levels = engine::FindObjectOfType<GameLevelManager>())
        r["currentLevelID"] = levels->m_currentLevel ? levels->m_currentLevel->ID : 0;
});

}  // namespace
