#pragma once
// Physics sums over a hierarchy.
#include "engine/core/SceneObject.h"

namespace BK {

class PhysicsHelper {
public:
    // 0 for no object; else the masses (kilograms) of the rigid bodies on the object and its
    // descendants that are active.
    static float GetTotalMass(engine::SceneObject* object);
};

}  // namespace BK
