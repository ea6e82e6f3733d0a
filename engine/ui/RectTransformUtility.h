#pragma once
// Conversions between screen points and UI rects for code that places UI by the pointer (joysticks,
// markers over world objects). UI lays out in screen pixels, so the camera argument is accepted for
// the usual call shape and a camera canvas converts exactly like an overlay one.
#include "engine/math/MathTypes.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class RectTransform;

class RectTransformUtility {
public:
    // The screen point in `rect`'s own space (origin at its pivot, canvas units); false when the rect
    // is missing or its plane is edge-on to the screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector2* localPoint);
    // The screen point as a world point on the rect's plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   const Camera* camera, Vector3* worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                             const Camera* camera = nullptr);
    // A world point in screen pixels as `camera` sees it; without a camera, a point under a screen
    // canvas (whose world is screen pixels).
    static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
};

}  // namespace engine::ui
