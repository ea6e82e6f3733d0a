#pragma once
// A collider's shape placed in the world for one query or contact pass, and the tests between such
// shapes. Colliders make them (Collider::WorldShape); Physics and the contact pass test them.
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Geometry.h"

namespace engine {

class TriangleBvh;
struct RaycastHit;

struct ColliderShape {
    enum class Kind { Box, Sphere, Mesh, None };
    Kind kind = Kind::None;
    Aabb bounds;                                // world
    geometry::Box3 box;                         // Box
    Vector3 center{0};                          // Sphere: world centre
    float radius = 0;                           // Sphere: world radius
    const TriangleBvh* bvh = nullptr;           // Mesh: triangles in the mesh's space
    const std::vector<Vector2>* uvs = nullptr;  // Mesh: per vertex, may be empty
    Matrix4x4 toWorld{1};                       // Mesh: mesh space -> world
    Matrix4x4 toLocal{1};                       // Mesh: world -> mesh space
};

// Nearest hit of the ray (unit `dir`) within `maxDistance`; fills everything but `collider`.
bool RaycastShape(const ColliderShape& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                  RaycastHit& hit);

// True when the shapes overlap (touching counts). `contact`, when given, receives a point in the
// overlap and the unit normal pointing from `b` towards `a`.
struct ShapeContact {
    Vector3 point{0};
    Vector3 normal{0, 1, 0};
};
bool OverlapShapes(const ColliderShape& a, const ColliderShape& b, ShapeContact* contact = nullptr);

bool OverlapSphereShape(const ColliderShape& s, const Vector3& center, float radius);

}  // namespace engine
