/*
 * Tests world-placed shapes against rays and against each other. OverlapShapes rejects pairs by
 * their bounds, puts the two kinds in a fixed order and picks one helper per pair, so each mixed
 * pair is written only once. Mesh tests use the triangle BVH to find candidates in mesh space and
 * report contacts in world space. The helpers share one rule that new ones must keep: the normal
 * points from the second shape towards the first, and contact output is optional.
 */
#include "engine/physics/ColliderShape.h"

#include <cmath>
#include <utility>

#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriangleBvh.h"

namespace engine {

namespace {

using geometry::Box3;

// Vectors no longer than about 1e-12 give the fallback instead of a division by nearly zero.
Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
    const float len2 = glm::dot(v, v);
    return len2 > 1e-24f ? v / std::sqrt(len2) : fallback;
}

Vector3 ToWorld(const ColliderShape& m, const Vector3& p) {
    return Vector3(m.toWorld * Vector4(p, 1.0f));
}

// Face normal of a mesh triangle in world space (normals go through the inverse transpose).
Vector3 WorldFaceNormal(const ColliderShape& m, int tri) {
    const TriangleBvh& bvh = *m.bvh;
    const Vector3 local =
        glm::cross(bvh.Corner(tri, 1) - bvh.Corner(tri, 0), bvh.Corner(tri, 2) - bvh.Corner(tri, 0));
    // A triangle with no area has a zero cross product and so gets the up vector.
    return SafeNormalize(glm::transpose(glm::mat3(m.toLocal)) * local, Vector3(0, 1, 0));
}

void WorldCorners(const ColliderShape& m, int tri, Vector3 out[3]) {
    for (int k = 0; k < 3; ++k)
        out[k] = ToWorld(m, m.bvh->Corner(tri, k));
}

// Middle of the region shared by two overlapping boxes: on one axis, 0..2 and 1..3 share 1..2,
// which gives 1.5.
Vector3 OverlapCentre(const Aabb& a, const Aabb& b) {
    return (glm::max(a.min, b.min) + glm::min(a.max, b.max)) * 0.5f;
}

bool BoxBox(const ColliderShape& a, const ColliderShape& b, ShapeContact* c) {
    Vector3 n;
    if (!geometry::BoxBox(a.box, b.box, &n)) return false;
    // The sign is flipped to meet the rule that the normal runs from b towards a.
    if (c) *c = {OverlapCentre(a.bounds, b.bounds), -n};
    return true;
}

bool BoxSphere(const ColliderShape& box, const ColliderShape& s, ShapeContact* c) {
    const Vector3 q = geometry::ClosestPointOnBox(s.center, box.box);
    const Vector3 d = q - s.center;
    if (glm::dot(d, d) > s.radius * s.radius) return false;
    // d runs from the sphere to the box, second shape to first. It is zero when the closest point
    // is the sphere's centre itself; the direction to the box centre then serves, and up if that
    // is zero too.
    if (c) *c = {q, SafeNormalize(d, SafeNormalize(box.box.center - s.center, Vector3(0, 1, 0)))};
    return true;
}

bool SphereSphere(const ColliderShape& a, const ColliderShape& b, ShapeContact* c) {
    if (!geometry::SphereSphere(a.center, a.radius, b.center, b.radius)) return false;
    if (c) {
        const Vector3 n = SafeNormalize(a.center - b.center, Vector3(0, 1, 0));
        c->normal = n;
        // Midpoint between the two facing surface points. With radius 1 each, a at x = 0 and b at
        // x = 1.5, n is -x, the surface points are 0.5 and 1, and the contact is at 0.75.
        c->point = ((b.center + n * b.radius) + (a.center - n * a.radius)) * 0.5f;
    }
    return true;
}

bool BoxMesh(const ColliderShape& box, const ColliderShape& m, ShapeContact* c) {
    // Moving the one box into mesh space spares transforming every candidate triangle.
    const Box3 local = geometry::TransformBox(m.toLocal, box.box);
    int found = -1;
    m.bvh->Query(geometry::BoundsOf(local), [&](int tri) {
        if (!geometry::BoxTriangle(local, m.bvh->Corner(tri, 0), m.bvh->Corner(tri, 1),
                                   m.bvh->Corner(tri, 2)))
            return true;
        // Returning false ends the query, so the contact comes from the first overlapping triangle
        // found, not the deepest one.
        found = tri;
        return false;
    });
    if (found < 0) return false;
    if (c) {
        Vector3 w[3];
        WorldCorners(m, found, w);
        c->point = geometry::ClosestPointOnTriangle(box.box.center, w[0], w[1], w[2]);
        Vector3 n = WorldFaceNormal(m, found);
        // The face normal depends on the triangle's winding, so it is turned to the side where the
        // box centre lies.
        if (glm::dot(n, box.box.center - c->point) < 0) n = -n;
        c->normal = n;
    }
    return true;
}

bool SphereMesh(const ColliderShape& s, const ColliderShape& m, ShapeContact* c) {
    // This local box only selects candidates. The exact test below runs in world space, because
    // under uneven scale a sphere is no longer a sphere in mesh space.
    const Aabb query = Aabb::FromCenterExtents(s.center, Vector3(s.radius)).Transformed(m.toLocal);
    bool hit = false;
    m.bvh->Query(query, [&](int tri) {
        Vector3 w[3];
        WorldCorners(m, tri, w);
        const Vector3 q = geometry::ClosestPointOnTriangle(s.center, w[0], w[1], w[2]);
        const Vector3 d = s.center - q;
        if (glm::dot(d, d) > s.radius * s.radius) return true;
        hit = true;
        // If the centre lies on the triangle, d has no direction and the face normal replaces it.
        if (c) *c = {q, SafeNormalize(d, WorldFaceNormal(m, tri))};
        return false;
    });
    return hit;
}

bool MeshMesh(const ColliderShape& a, const ColliderShape& b, ShapeContact* c) {
    Aabb region{glm::max(a.bounds.min, b.bounds.min), glm::min(a.bounds.max, b.bounds.max)};
    if (region.empty()) return false;
    // Walk the smaller mesh's triangles inside the common region; test each against the other's BVH.
    const bool aSmall = a.bvh->triangleCount() <= b.bvh->triangleCount();
    const ColliderShape& small = aSmall ? a : b;
    const ColliderShape& large = aSmall ? b : a;
    // Takes the small mesh's corners straight into the large mesh's space, where its triangles can
    // be used untransformed.
    const Matrix4x4 smallToLarge = large.toLocal * small.toWorld;
    int hitSmall = -1, hitLarge = -1;
    small.bvh->Query(region.Transformed(small.toLocal), [&](int ts) {
        Vector3 p[3];
        Aabb tb;
        for (int k = 0; k < 3; ++k) {
            p[k] = Vector3(smallToLarge * Vector4(small.bvh->Corner(ts, k), 1.0f));
            tb.Encapsulate(p[k]);
        }
        // The inner result is handed to the outer query, so the first intersecting pair ends both
        // walks.
        return large.bvh->Query(tb, [&](int tl) {
            if (!geometry::TriangleTriangle(p[0], p[1], p[2], large.bvh->Corner(tl, 0),
                                            large.bvh->Corner(tl, 1), large.bvh->Corner(tl, 2)))
                return true;
            hitSmall = ts;
            hitLarge = tl;
            return false;
        });
    });
    if (hitSmall < 0) return false;
    if (c) {
        Vector3 w[3];
        WorldCorners(small, hitSmall, w);
        // The point is an estimate: the centroid of the small mesh's triangle, not a point on the
        // line where the two triangles cross.
        c->point = (w[0] + w[1] + w[2]) / 3.0f;
        // Normal of b's triangle, turned towards a.
        Vector3 n = aSmall ? WorldFaceNormal(large, hitLarge) : WorldFaceNormal(small, hitSmall);
        if (glm::dot(n, a.bounds.center() - b.bounds.center()) < 0) n = -n;
        c->normal = n;
    }
    return true;
}

}  // namespace

bool RaycastShape(const ColliderShape& s, const Vector3& origin, const Vector3& dir, float maxDistance,
                  RaycastHit& hit) {
    float t = 0;
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 n;
            if (!geometry::RayBox(origin, dir, s.box, maxDistance, t, n)) return false;
            hit.normal = n;
            break;
        }
        case ColliderShape::Kind::Sphere:
            if (!geometry::RaySphere(origin, dir, s.center, s.radius, maxDistance, t)) return false;
            // A zero offset from the centre gives no direction, so the normal then faces back
            // along the ray.
            hit.normal = SafeNormalize(origin + dir * t - s.center, -dir);
            break;
        case ColliderShape::Kind::Mesh: {
            if (!s.bvh) return false;
            const Vector3 lo(s.toLocal * Vector4(origin, 1.0f));
            // Not normalised on purpose of scale: t keeps meaning world distance. With a mesh
            // scaled by 2, ld has length 0.5, so maxDistance 10 covers 5 local units, which are 10
            // in the world.
            const Vector3 ld = glm::mat3(s.toLocal) * dir;
            TriangleBvh::Hit h;
            if (!s.bvh->Raycast(lo, ld, maxDistance, h)) return false;
            t = h.t;
            Vector3 n = WorldFaceNormal(s, h.triangle);
            // Triangles are hit from either side, and the normal is turned to face the ray's
            // origin.
            hit.normal = glm::dot(n, dir) > 0 ? -n : n;
            hit.triangleIndex = h.triangle;
            // Weights for corners 0, 1 and 2, adding up to 1: u = 0.2 and v = 0.3 leave 0.5 for
            // corner 0. The texture coordinate below uses the same order.
            hit.barycentricCoordinate = Vector3(1.0f - h.u - h.v, h.u, h.v);
            hit.textureCoord = Vector2(0);
            if (s.uvs) {
                const std::vector<Vector2>& uv = *s.uvs;
                const std::uint32_t i0 = s.bvh->CornerIndex(h.triangle, 0),
                                    i1 = s.bvh->CornerIndex(h.triangle, 1),
                                    i2 = s.bvh->CornerIndex(h.triangle, 2);
                // With an empty or short UV list the coordinate stays (0, 0) instead of reading
                // past the end.
                if (i0 < uv.size() && i1 < uv.size() && i2 < uv.size())
                    hit.textureCoord = uv[i0] * hit.barycentricCoordinate.x +
                                       uv[i1] * hit.barycentricCoordinate.y +
                                       uv[i2] * hit.barycentricCoordinate.z;
            }
            break;
        }
        case ColliderShape::Kind::None:
            return false;
    }
    hit.distance = t;
    hit.point = origin + dir * t;
    return true;
}

bool OverlapShapes(const ColliderShape& a, const ColliderShape& b, ShapeContact* contact) {
    using K = ColliderShape::Kind;
    if (a.kind == K::None || b.kind == K::None) return false;
    // Cheap rejection before the exact tests; it requires `bounds` to be filled in for every shape
    // passed in.
    if (!a.bounds.Intersects(b.bounds)) return false;
    // Mesh against Box is run as Box against Mesh, and the normal is negated to point from the
    // caller's b to a again. After one swap the order holds, so this recurses only once. The enum
    // order of Kind matters here.
    if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) {
        const bool hit = OverlapShapes(b, a, contact);
        if (hit && contact) contact->normal = -contact->normal;
        return hit;
    }
    // From here a.kind <= b.kind in the order Box, Sphere, Mesh; every helper's normal points from
    // its second shape towards its first.
    switch (a.kind) {
        case K::Box:
            if (b.kind == K::Box) return BoxBox(a, b, contact);
            if (b.kind == K::Sphere) return BoxSphere(a, b, contact);
            return BoxMesh(a, b, contact);
        case K::Sphere:
            if (b.kind == K::Sphere) return SphereSphere(a, b, contact);
            return SphereMesh(a, b, contact);
        case K::Mesh:
            return MeshMesh(a, b, contact);
        case K::None:
            break;
    }
    return false;
}

bool OverlapSphereShape(const ColliderShape& s, const Vector3& center, float radius) {
    ColliderShape sphere;
    sphere.kind = ColliderShape::Kind::Sphere;
    sphere.center = center;
    sphere.radius = radius;
    // Needed although the sphere has a centre and radius: default bounds are empty, and
    // OverlapShapes would reject the pair at once.
    sphere.bounds = Aabb::FromCenterExtents(center, Vector3(radius));
    return OverlapShapes(s, sphere);
}

}  // namespace engine
