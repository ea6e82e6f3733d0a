#pragma once
// The lighting the shaders see this frame: one directional light and an ambient colour, set from the
// scene's Light before the cameras draw. Internal to engine/render.
#include "engine/math/MathTypes.h"

namespace engine::render {

struct LightState {
    Vector3 direction{0, 1, 0};  // world direction towards the light
    Color color{0, 0, 0, 1};     // colour times intensity; black when there is no light
    Color ambient{0.3f, 0.3f, 0.3f, 1};

    static LightState& Current() {
        static LightState s_state;
        return s_state;
    }
};

}  // namespace engine::render
