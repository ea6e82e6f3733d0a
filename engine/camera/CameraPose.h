#pragma once
// Where a camera stands and looks: what a virtual camera asks for and what the rig brain blends.
#include "engine/math/MathTypes.h"

namespace engine {

struct CameraPose {
    Vector3 position{0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.0f;  // vertical, degrees

    // Position and field of view linearly, rotation along the shorter arc; t in 0..1.
    static CameraPose Lerp(const CameraPose& a, const CameraPose& b, float t);
};

}  // namespace engine
