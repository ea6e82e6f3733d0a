/*
 * Builds a GameClipBehaviour from the owner's target and the authored start pose. Where the flight
 * ends is not authored: the behaviour reads it from the target at playback start. A missing target
 * is logged by ClipTarget and passed on as null, which leaves the clip without effect.
 */
#include "game/timeline/GameClipAsset.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/timeline/ClipRegistry.h"
#include "game/timeline/ClipPose.h"
#include "game/timeline/GameClipBehaviour.h"

namespace Huewave::Timeline {

std::unique_ptr<engine::ClipBehaviour> GameClipAsset::CreateBehaviour(engine::ClipPlayback&,
                                                                      engine::SceneObject* owner) {
    auto behaviour = std::make_unique<GameClipBehaviour>();
    behaviour->SetData(ClipTarget(owner, "GameClipAsset"), point, angle);
    return behaviour;
}

void GameClipAsset::Reflect(engine::FieldVisitor& v) {
    v.Field("point", point);
    v.Field("angle", angle);
}

}  // namespace Huewave::Timeline

HUEWAVE_CLIP(Huewave::Timeline::GameClipAsset, "Huewave.Timeline.GameClipAsset");
