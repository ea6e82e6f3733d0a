/*
 * Converts between screen points and points on a rect's plane, reporting through the return value
 * whether the result can be used. The local conversion does the checks, and the world and
 * containment queries build on it, so they fail in the same cases. The camera matters only in
 * WorldToScreenPoint.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint, const Camera*,
                                                              Vector2* localPoint) {
    if (!rect || !localPoint) return false;
    // Edge-on planes have no single point under the screen point.
    const Vector3 normal = rect->rotation() * Vector3(0, 0, 1);
    // The normal's z is near 0 when the plane is seen from its side, as after a 90 degree turn
    // about x or y.
    if (std::fabs(normal.z) < 1e-6f) return false;
    *localPoint = rect->ScreenToLocal(screenPoint);
    // The point is already written here, so callers should use it only when this returns true.
    return std::isfinite(localPoint->x) && std::isfinite(localPoint->y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect,
                                                              const Vector2& screenPoint,
                                                              const Camera* camera, Vector3* worldPoint) {
    Vector2 local;
    if (!worldPoint || !ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, &local)) return false;
    *worldPoint = rect->TransformPoint(Vector3(local, 0));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, &local) &&
           rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
    // Without a camera the world x and y already are the pixels, and z is dropped.
    return camera ? Vector2(camera->WorldToScreenPoint(world)) : Vector2(world);
}

}  // namespace engine::ui
