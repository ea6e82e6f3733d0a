/*
 * Mixes two camera poses into one; the slerped rotation is normalised again so that rounding
 * cannot build up in it.
 */
#include "engine/camera/CameraPose.h"

namespace engine {

CameraPose CameraPose::Lerp(const CameraPose& a, const CameraPose& b, float t) {
    CameraPose out;
    out.position = a.position + (b.position - a.position) * t;
    out.rotation = glm::normalize(glm::slerp(a.rotation, b.rotation, t));
    out.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    return out;
}

}  // namespace engine
