/*
 * Narrows the runner's sideways range to this item's width when a body enters its trigger and sets
 * the level's full range again on exit. The new bounds take effect at the next clamp in
 * Player::OnUpdate.
 */
#include "game/road/RoadItemBlank.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "foundation/Format.h"
#include "framework/GameSounds.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/NodeStore.h"
#include "game/player/Player.h"

HUEWAVE_COMPONENT(Huewave::RoadItemCode::RoadItemBlank, "Huewave.RoadItemCode.RoadItemBlank");

namespace Huewave::RoadItemCode {

namespace {

PlayerCode::KeepOnWall* Clamp() {
    PlayerCode::Player* player = Context::GetInstance()->player.get();
    return player ? player->GetKeepOnWall() : nullptr;
}

}  // namespace

void RoadItemBlank::OnTriggerEnter(engine::Collider&) {
    const NodeStore* nodes = Context::GetInstance()->NodeStore.get();
    engine::SceneObject* move = nodes ? nodes->Node_Move.get() : nullptr;
    if (!move) return;
    // The clamp compares local x under Node_Move, so the item's world position is brought into
    // that space first.
    const float x = move->transform()->InverseTransformPoint(transform()->position()).x;
    engine::Debug::Log(BK::ToText(x));
    // An item at x 1 with scale 2 gives h 1 and bounds 0 to 2.
    const float h = transform()->localScale().x * 0.5f;
    if (PlayerCode::KeepOnWall* clamp = Clamp()) clamp->SetRoadWidth(x - h, x + h);
    GameSounds::PlayAt(SoundCue::Squeeze, transform()->position(), GetInstanceID());
}

void RoadItemBlank::OnTriggerExit(engine::Collider&) {
    engine::Debug::Log("OnTriggerExit");
    const DataConfig* config = Context::GetInstance()->DataConfig.get();
    // Exit returns to the configured width, not to the bounds held before entry.
    const float w = config ? config->roadWidth : 4.0f;
    if (PlayerCode::KeepOnWall* clamp = Clamp()) clamp->SetRoadWidth(-w, w);
}

}  // namespace Huewave::RoadItemCode
