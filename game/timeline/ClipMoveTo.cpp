/*
 * Hands the authored end pose to a new MoveToClipBehaviour, which keeps its own copy and does the
 * moving. The target is looked up once per CreateBehaviour; if it is missing, ClipTarget logs the
 * error and the behaviour moves nothing.
 */
#include "game/timeline/ClipMoveTo.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/timeline/ClipRegistry.h"
#include "game/timeline/ClipPose.h"
#include "game/timeline/MoveToClipBehaviour.h"

namespace Huewave::Timeline {

std::unique_ptr<engine::ClipBehaviour> ClipMoveTo::CreateBehaviour(engine::ClipPlayback&,
                                                                   engine::SceneObject* owner) {
    auto behaviour = std::make_unique<MoveToClipBehaviour>();
    behaviour->SetData(ClipTarget(owner, "ClipMoveTo"), point, angle);
    return behaviour;
}

void ClipMoveTo::Reflect(engine::FieldVisitor& v) {
    v.Field("point", point);
    v.Field("angle", angle);
}

}  // namespace Huewave::Timeline

HUEWAVE_CLIP(Huewave::Timeline::ClipMoveTo, "Huewave.Timeline.ClipMoveTo");
