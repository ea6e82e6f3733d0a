#pragma once
// Scene-graph and plane-geometry utilities: finding and naming children, destroying children,
// layers of a subtree, the signed angle of two 2D vectors, projection onto a plane, nearest target.
#include <span>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Camera;
}

namespace BK {

class TransformHelper {
public:
    // Depth-first pre-order: the transform itself, then each child in order; null when none matches.
    static engine::Transform* FindChildWithName(engine::Transform* transform, const std::string& name);
    // Names from the root down to the transform joined with "/".
    static std::string GetPath(engine::Transform* transform);
    // Destroys each child's object at the end of the frame, last child first.
    static void DestroyChildren(engine::Transform* transform);
    // The same, at once.
    static void DestroyChildrenImmediate(engine::Transform* transform);
    // Sets the layer of the object and of all its descendants (recursively / with an explicit stack).
    static void SetLayer(engine::Transform* transform, int layer);
    static void MoveToLayer(engine::Transform* transform, int layer);
    // Degrees 0..180 between the vectors, negative when `to` lies counter-clockwise of `from`;
    // 0 when either is (nearly) zero.
    static float VectorAngle(const engine::Vector2& from, const engine::Vector2& to);
    // The position projected through the origin onto the plane z = destZ (position.z must not be 0).
    static engine::Vector3 GetCastPosition(const engine::Vector3& position, float destZ);
    // The nearest live target; the earlier one on equal distances; null when there is none.
    static engine::Transform* GetMinDistance(engine::Transform* transform,
                                             std::span<engine::Transform* const> targets);
    // The camera of the first UI canvas with a camera on the way up from the transform; null when none.
    static engine::Camera* FindUICamera(engine::Transform* transform);
    // The world position as seen by `worldCamera`, moved by `screenOffset` pixels, brought back into
    // the world of `uiCamera` (depth 0); zero when either camera is missing.
    static engine::Vector3 WorldToUIPoint(engine::Camera* worldCamera, engine::Camera* uiCamera,
                                          const engine::Vector3& worldPosition,
                                          const engine::Vector2& screenOffset);
    // Transforms of the colliders within `distance` (inclusive) of the transform, inside the forward
    // cone of `angle` degrees, whose object has one of the tags (once per matching tag), in collider order.
    static std::vector<engine::Transform*> CalculateAroundObject(engine::Transform* transform, float distance,
                                                                 float angle,
                                                                 const std::vector<std::string>& targetTags);
};

}  // namespace BK
