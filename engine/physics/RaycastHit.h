#pragma once
// What a ray or segment query of Physics (or Collider::Raycast) reports about the surface it hit.
// Road items read `point` and, on the garment's mesh collider, `textureCoord` to paint there.
#include "engine/math/MathTypes.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
    Vector3 point{0};    // world position of the hit
    Vector3 normal{0};   // unit surface normal, facing the ray's origin for mesh triangles
    float distance = 0;  // world units from the ray's origin
    Collider* collider = nullptr;
    Vector2 textureCoord{0};           // mesh colliders: the UV at the hit, interpolated over the triangle
    Vector3 barycentricCoordinate{0};  // mesh colliders: weights of the triangle's three corners
    int triangleIndex = -1;            // mesh colliders: the hit triangle, else -1

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
