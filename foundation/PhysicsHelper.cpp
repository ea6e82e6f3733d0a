/*
 * Adds up the rigid body masses of a scene object's hierarchy, giving 0 for a dead or null object.
 */
#include "foundation/PhysicsHelper.h"

#include "engine/physics/Rigidbody.h"

namespace BK {

float PhysicsHelper::GetTotalMass(engine::SceneObject* object) {
    if (!engine::IsAlive(object)) return 0.0f;
    float total = 0.0f;
    for (engine::Rigidbody* body : object->GetComponentsInChildren<engine::Rigidbody>(false))
        total += body->mass();
    return total;
}

}  // namespace BK
