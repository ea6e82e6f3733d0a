#pragma once
// The run-event notice of a collision contact: the relay's own scene object and the contact record.
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"
#include "flow/UIThreadEventDispather.h"

namespace Huewave::Component {

class CollideEvent : public MoxUtils::UIThreadEventCode::UIThreadEvent {
public:
    engine::Ref<engine::SceneObject> sceneObject;
    engine::Collision collision;
};

}  // namespace Huewave::Component
