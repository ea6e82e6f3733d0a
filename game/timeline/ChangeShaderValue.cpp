/*
 * Turns the authored property name and end value into a new ChangeShaderValueBehaviour, which does
 * all the blending itself. ClipTarget may return null after logging an error; SetData accepts
 * that, and the clip then changes nothing.
 */
#include "game/timeline/ChangeShaderValue.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/timeline/ClipRegistry.h"
#include "game/timeline/ChangeShaderValueBehaviour.h"
#include "game/timeline/ClipPose.h"

namespace Huewave::Timeline {

std::unique_ptr<engine::ClipBehaviour> ChangeShaderValue::CreateBehaviour(engine::ClipPlayback&,
                                                                          engine::SceneObject* owner) {
    auto behaviour = std::make_unique<ChangeShaderValueBehaviour>();
    behaviour->SetData(ClipTarget(owner, "ChangeShaderValue"), valueName, value);
    return behaviour;
}

void ChangeShaderValue::Reflect(engine::FieldVisitor& v) {
    v.Field("valueName", valueName);
    v.Field("value", value);
}

}  // namespace Huewave::Timeline

HUEWAVE_CLIP(Huewave::Timeline::ChangeShaderValue, "Huewave.Timeline.ChangeShaderValue");
