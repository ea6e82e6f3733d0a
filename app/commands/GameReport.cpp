// The game's own fields of the play report: the app-level state, the current level and, while a
// level driver exists, the run (its state, the runner's nodes and target, the playing timeline, the
// stains still growing, the decals merged and the dye baths taken).
#include "app/Report.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/GameLevelManager.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/components/NodeStore.h"
#include "game/driver/MainScript.h"
#include "game/player/PlayTouchLeftRightA.h"
#include "game/player/Player.h"
#include "game/road/RoadItemSink.h"
#include "game/timeline/TimelineData.h"
#include "statemachine/GameController.h"

namespace {

// Found, not created: a run that never started the framework reports no state.
app::ReportRegistrar s_gameReport([](nlohmann::ordered_json& r) {
    if (auto* game = engine::FindObjectOfType<GameController>()) r["gameState"] = ToString(game->GameState());
    if (auto* levels = engine::FindObjectOfType<GameLevelManager>())
        r["currentLevelID"] = levels->m_currentLevel ? levels->m_currentLevel->ID : 0;
});

nlohmann::ordered_json TimelineOf(engine::TimelinePlayer* player) {
    nlohmann::ordered_json t;
    int index = -1;
    if (auto* data =
            player ? player->gameObject()->GetComponent<Huewave::Timeline::TimelineData>() : nullptr) {
        for (size_t i = 0; i < data->timelineAssets.size(); ++i)
            if (data->timelineAssets[i] && data->timelineAssets[i].get() == player->playableAsset())
                index = static_cast<int>(i);
    }
    t["index"] = index;
    t["time"] = player ? player->time() : 0.0;
    t["state"] = player ? ToString(player->state()) : "Stopped";
    return t;
}

app::ReportRegistrar s_runReport([](nlohmann::ordered_json& r) {
    Huewave::Context* ctx = Huewave::Context::GetInstance();
    Huewave::MainScript* driver = ctx->MainScript.get();
    if (!driver) return;
    nlohmann::ordered_json run;
    run["state"] = Huewave::ToString(ctx->gameState);
    run["result"] = Huewave::ToString(ctx->gameResult);
    engine::SceneObject* move = ctx->NodeStore ? ctx->NodeStore->Node_Move.get() : nullptr;
    engine::SceneObject* player = ctx->NodeStore ? ctx->NodeStore->Node_Player.get() : nullptr;
    if (move) {
        engine::Vector3 p = move->transform()->position();
        run["nodeMove"] = {p.x, p.y, p.z};
    } else {
        run["nodeMove"] = nullptr;
    }
    run["playerX"] = player ? nlohmann::ordered_json(player->transform()->localPosition().x) : nullptr;
    run["targetX"] = ctx->player ? nlohmann::ordered_json(ctx->player->tar_x) : nullptr;
    // What the finger asked for, whether or not the runner took it (she holds the centre at the end).
    const auto* steering = dynamic_cast<const Huewave::PlayTouchLeftRightA*>(ctx->PlayTouch.get());
    run["steerX"] = steering ? nlohmann::ordered_json(steering->m_tarX) : nullptr;
    run["timeline"] = TimelineOf(driver->m_timelinePlayer.get());
    run["liveStains"] = ctx->BrushRiseList ? ctx->BrushRiseList->Count() : 0;
    run["decals"] = ctx->BrushDraw ? ctx->BrushDraw->m_nDecalsConfirmed : 0;
    int baths = 0;
    for (const auto* sink : engine::FindObjectsOfType<Huewave::RoadItemCode::RoadItemSink>())
        baths += sink->m_nDunks;
    run["baths"] = baths;
    r["run"] = run;
});

}  // namespace
