#pragma once
// Shape tests of the narrow physics: rays, spheres, boxes (any affine box, "Box3") and triangles.
// Used by the colliders, the mesh BVH, the contact pass and the queries of Physics.
#include "engine/math/MathTypes.h"
#include "engine/physics/Aabb.h"

namespace engine::geometry {

// A box after any affine transform: centre and three half-edge vectors (world or local units).
struct Box3 {
    Vector3 center{0};
    Vector3 axis[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
};

// The box `center` ± `halfSize` (in the space of `m`) carried through `m`.
Box3 TransformBox(const Matrix4x4& m, const Vector3& center, const Vector3& halfSize);
Box3 TransformBox(const Matrix4x4& m, const Box3& box);
Aabb BoundsOf(const Box3& box);
Box3 BoxOf(const Aabb& b);

// Ray tests. `dir` may have any length; hits are reported as t along it, 0 <= t <= tMax.
bool RayAabb(const Vector3& origin, const Vector3& invDir, const Aabb& b, float tMax, float& tEnter);
// Both faces; u, v are the barycentric weights of b and c.
bool RayTriangle(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b,
                 const Vector3& c, float tMax, float& t, float& u, float& v);
// A ray that starts inside the sphere or box does not hit it (only surfaces seen from outside count).
bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float tMax,
               float& t);
bool RayBox(const Vector3& origin, const Vector3& dir, const Box3& box, float tMax, float& t,
            Vector3& normal);

Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c);
Vector3 ClosestPointOnBox(const Vector3& p, const Box3& box);

// Overlap tests; touching counts as overlapping. `normal`, when given, gets the unit direction
// along which the second shape lies from the first (the axis of least penetration).
bool SphereSphere(const Vector3& c0, float r0, const Vector3& c1, float r1);
bool SphereBox(const Vector3& c, float r, const Box3& box);
bool SphereTriangle(const Vector3& c, float r, const Vector3& a, const Vector3& b, const Vector3& t2);
bool BoxBox(const Box3& a, const Box3& b, Vector3* normal = nullptr);
bool BoxTriangle(const Box3& box, const Vector3& a, const Vector3& b, const Vector3& c);
bool TriangleTriangle(const Vector3& a0, const Vector3& a1, const Vector3& a2, const Vector3& b0,
                      const Vector3& b1, const Vector3& b2);

}  // namespace engine::geometry
