/*
 * Builds affine boxes, which may be sheared, and answers ray, nearest-point and overlap questions
 * about them, spheres and triangles. No state is kept between calls. The ray tests write their
 * outputs just before returning true, so callers must check the result before reading them. Sphere
 * overlaps compare squared distances, against boxes and triangles by way of the nearest-point
 * functions. The other overlap tests collect candidate directions in an AxisList and stop at the
 * first one on which the two projections are disjoint; for convex shapes, finding none means they
 * overlap.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

// The result encloses the transformed box, so it can be larger than the shape inside: a square of
// half size 1 turned by 45 degrees gets half size about 1.414.
Aabb Aabb::Transformed(const Matrix4x4& m) const {
    if (empty()) return *this;
    return geometry::BoundsOf(geometry::TransformBox(m, center(), extents()));
}

namespace geometry {

namespace {

float Len2(const Vector3& v) {
    return glm::dot(v, v);
}

// Candidate separating axes. A cross product of (nearly) parallel vectors separates nothing and is
// dropped, relative to the lengths involved so that small shapes keep their axes.
struct AxisList {
    // Sized for the largest user, TriangleTriangle: 2 face normals, 9 edge pairs and 6 in-plane
    // normals make 17. AddCross does no bounds check, so a test that adds more axes must enlarge
    // this.
    Vector3 axes[17];
    int count = 0;
    void AddCross(const Vector3& u, const Vector3& v) {
        const Vector3 c = glm::cross(u, v);
        // Squared lengths on both sides make this a limit on the sine of the angle, about 1e-5. A
        // zero-length input gives 0 > 0 and is dropped too.
        if (Len2(c) > 1e-10f * Len2(u) * Len2(v)) axes[count++] = c;
    }
};

// Half the length of the box's projection, multiplied by the length of `axis`. Overlaps from
// different axes can be compared only if the axes are normalized first.
float BoxRadius(const Box3& b, const Vector3& axis) {
    return std::fabs(glm::dot(b.axis[0], axis)) + std::fabs(glm::dot(b.axis[1], axis)) +
           std::fabs(glm::dot(b.axis[2], axis));
}

glm::mat3 AxisMatrix(const Box3& b) {
    return glm::mat3(b.axis[0], b.axis[1], b.axis[2]);
}

// Compares the determinant with the product of the edge lengths, so size alone does not matter:
// perpendicular edges of length 0.01 give 1e-6 against 1e-6 and pass, while a flat box fails.
bool Invertible(const glm::mat3& m) {
    const float det = glm::determinant(m);
    const float scale = glm::length(m[0]) * glm::length(m[1]) * glm::length(m[2]);
    return scale > 0 && std::fabs(det) > 1e-6f * scale;
}

struct Interval {
    float lo, hi;
};

Interval Project3(const Vector3& axis, const Vector3& a, const Vector3& b, const Vector3& c) {
    const float da = glm::dot(axis, a), db = glm::dot(axis, b), dc = glm::dot(axis, c);
    return {std::min({da, db, dc}), std::max({da, db, dc})};
}

}  // namespace

// Scaling column i of the matrix by halfSize[i] equals transforming the half-edge along that axis.
// The w component is dropped without a divide, so `m` must be affine.
Box3 TransformBox(const Matrix4x4& m, const Vector3& center, const Vector3& halfSize) {
    Box3 out;
    out.center = Vector3(m * Vector4(center, 1.0f));
    for (int i = 0; i < 3; ++i)
        out.axis[i] = Vector3(m[i]) * halfSize[i];
    return out;
}

Box3 TransformBox(const Matrix4x4& m, const Box3& box) {
    Box3 out;
    out.center = Vector3(m * Vector4(box.center, 1.0f));
    const glm::mat3 l(m);
    for (int i = 0; i < 3; ++i)
        out.axis[i] = l * box.axis[i];
    return out;
}

Aabb BoundsOf(const Box3& box) {
    // The farthest corner along a world axis takes every half-edge with its favourable sign, hence
    // the sum of absolute components.
    const Vector3 r = glm::abs(box.axis[0]) + glm::abs(box.axis[1]) + glm::abs(box.axis[2]);
    return {box.center - r, box.center + r};
}

Box3 BoxOf(const Aabb& b) {
    Box3 out;
    const Vector3 e = b.extents();
    out.center = b.center();
    out.axis[0] = Vector3(e.x, 0, 0);
    out.axis[1] = Vector3(0, e.y, 0);
    out.axis[2] = Vector3(0, 0, e.z);
    return out;
}

bool RayAabb(const Vector3& origin, const Vector3& invDir, const Aabb& b, float tMax, float& tEnter) {
    // Starting at 0 ignores whatever lies behind the origin, and makes tEnter 0 for a ray that
    // starts inside.
    float t0 = 0.0f, t1 = tMax;
    for (int i = 0; i < 3; ++i) {
        float near = (b.min[i] - origin[i]) * invDir[i];
        float far = (b.max[i] - origin[i]) * invDir[i];
        // 0 * inf on a slab plane: the ray runs inside the plane of the face, which counts as inside.
        if (std::isnan(near)) near = -INFINITY;
        if (std::isnan(far)) far = INFINITY;
        // A negative direction meets the max plane first: slab 2 to 4, origin 5 and invDir -1 give
        // near 3 and far 1, which must be swapped.
        if (near > far) std::swap(near, far);
        t0 = near > t0 ? near : t0;
        t1 = far < t1 ? far : t1;
        if (t0 > t1) return false;
    }
    tEnter = t0;
    return true;
}

// Solves origin + t * dir = a + u * e1 + v * e2 by Cramer's rule, leaving early once a weight is
// out of range. For a = (0,0,0), b = (1,0,0), c = (0,1,0), origin (0.25,0.25,1) and dir (0,0,-1),
// det is 1, u and v are 0.25 and t is 1.
bool RayTriangle(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b,
                 const Vector3& c, float tMax, float& t, float& u, float& v) {
    const Vector3 e1 = b - a, e2 = c - a;
    const Vector3 p = glm::cross(dir, e2);
    const float det = glm::dot(e1, p);
    // The sign of det tells which face the ray meets; taking the absolute value accepts both. Near
    // zero the ray is parallel to the plane or the triangle has no area.
    if (std::fabs(det) < 1e-20f) return false;
    const float inv = 1.0f / det;
    const Vector3 s = origin - a;
    const float uu = glm::dot(s, p) * inv;
    if (uu < 0.0f || uu > 1.0f) return false;
    const Vector3 q = glm::cross(s, e1);
    const float vv = glm::dot(dir, q) * inv;
    if (vv < 0.0f || uu + vv > 1.0f) return false;
    const float tt = glm::dot(e2, q) * inv;
    if (tt < 0.0f || tt > tMax) return false;
    t = tt;
    u = uu;
    v = vv;
    return true;
}

bool RaySphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float tMax,
               float& t) {
    const Vector3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    // c is the squared distance to the centre minus the squared radius, so a start on the surface
    // is turned away as well as one inside.
    if (c <= 0.0f) return false;
    const float a = glm::dot(dir, dir);
    if (a <= 0.0f) return false;
    const float b = glm::dot(m, dir);
    if (b >= 0.0f) return false;  // moving away from the sphere
    // The quadratic is a*t^2 + 2*b*t + c, so the usual factors of 2 and 4 cancel. With the origin
    // 5 before the centre, radius 1 and dir of length 2: a = 4, b = -10, c = 24, disc = 4 and t =
    // (10 - 2) / 4 = 2.
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    const float tt = (-b - std::sqrt(disc)) / a;
    if (tt < 0.0f || tt > tMax) return false;
    t = tt;
    return true;
}

bool RayBox(const Vector3& origin, const Vector3& dir, const Box3& box, float tMax, float& t,
            Vector3& normal) {
    const glm::mat3 a = AxisMatrix(box);
    if (!Invertible(a)) return false;
    const glm::mat3 inv = glm::inverse(a);
    // In the box's own space it is the cube from -1 to 1. An affine map keeps the ray parameter,
    // so t found there holds in the caller's space without rescaling.
    const Vector3 o = inv * (origin - box.center);
    const Vector3 d = inv * dir;
    if (std::fabs(o.x) <= 1.0f && std::fabs(o.y) <= 1.0f && std::fabs(o.z) <= 1.0f) return false;
    float t0 = 0.0f, t1 = tMax;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces stays between them or misses; skipping the slab
        // avoids dividing by zero.
        if (std::fabs(d[i]) < 1e-30f) {
            if (std::fabs(o[i]) > 1.0f) return false;
            continue;
        }
        float near = (-1.0f - o[i]) / d[i];
        float far = (1.0f - o[i]) / d[i];
        // A ray going up the axis enters through the -1 face, whose outward normal is negative;
        // the swap below means it enters through the +1 face.
        float sign = -1.0f;
        if (near > far) {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > t0) {
            t0 = near;
            enterAxis = i;
            enterSign = sign;
        }
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    if (enterAxis < 0) return false;
    t = t0;
    Vector3 local(0);
    local[enterAxis] = enterSign;
    // Normals need the inverse transpose; mapping `local` by the box matrix would tilt it off the
    // face of a sheared box.
    normal = glm::normalize(glm::transpose(inv) * local);
    return true;
}

// Finds which region p projects into, trying corners and edges before the interior. The dot
// products are reused from step to step, so the order of the tests matters.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // vc is the unnormalized weight of c; zero or less puts p on or beyond edge ab. With ab of
    // length 4 and p a quarter of the way along, d1 = 4, d3 = -12 and the factor is 4 / 16 = 0.25.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = va + vb + vc;
    if (std::fabs(denom) < 1e-30f) return a;  // degenerate triangle
    const float v = vb / denom, w = vc / denom;
    return a + ab * v + ac * w;
}

Vector3 ClosestPointOnBox(const Vector3& p, const Box3& box) {
    const Vector3 d = p - box.center;
    const bool orthogonal = std::fabs(glm::dot(box.axis[0], box.axis[1])) < 1e-5f * Len2(box.axis[0]) &&
                            std::fabs(glm::dot(box.axis[0], box.axis[2])) < 1e-5f * Len2(box.axis[0]) &&
                            std::fabs(glm::dot(box.axis[1], box.axis[2])) < 1e-5f * Len2(box.axis[1]);
    // With perpendicular edges the three coordinates are independent, so clamping them one by one
    // gives the exact nearest point. A point inside comes back as itself, up to rounding.
    if (orthogonal) {
        Vector3 q = box.center;
        for (int i = 0; i < 3; ++i) {
            const float len = glm::length(box.axis[i]);
            if (len <= 0) continue;
            const Vector3 u = box.axis[i] / len;
            q += u * std::clamp(glm::dot(d, u), -len, len);
        }
        return q;
    }
    // A sheared box: clamp in the box's own unit space (close to, not exactly, the nearest point).
    const glm::mat3 a = AxisMatrix(box);
    if (!Invertible(a)) return box.center;
    const Vector3 local = glm::clamp(glm::inverse(a) * d, Vector3(-1), Vector3(1));
    return box.center + a * local;
}

bool SphereSphere(const Vector3& c0, float r0, const Vector3& c1, float r1) {
    const float r = r0 + r1;
    return Len2(c1 - c0) <= r * r;
}

bool SphereBox(const Vector3& c, float r, const Box3& box) {
    // A centre inside the box is at distance zero from its nearest point, so it counts as
    // overlapping without a separate case.
    return Len2(ClosestPointOnBox(c, box) - c) <= r * r;
}

bool SphereTriangle(const Vector3& c, float r, const Vector3& a, const Vector3& b, const Vector3& t2) {
    return Len2(ClosestPointOnTriangle(c, a, b, t2) - c) <= r * r;
}

bool BoxBox(const Box3& a, const Box3& b, Vector3* normal) {
    AxisList list;
    // Face normals come from edge pairs because the edges of a sheared box are not perpendicular
    // to its faces.
    list.AddCross(a.axis[1], a.axis[2]);
    list.AddCross(a.axis[2], a.axis[0]);
    list.AddCross(a.axis[0], a.axis[1]);
    list.AddCross(b.axis[1], b.axis[2]);
    list.AddCross(b.axis[2], b.axis[0]);
    list.AddCross(b.axis[0], b.axis[1]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            list.AddCross(a.axis[i], b.axis[j]);
    const Vector3 d = b.center - a.center;
    float best = INFINITY;
    Vector3 bestAxis(0, 1, 0);
    for (int i = 0; i < list.count; ++i) {
        // Unit length makes the overlaps true distances that can be ranked. Two cubes of half size
        // 1 set 1.5 apart along x overlap by 0.5 there and by 2 along y, so x becomes the normal.
        const Vector3 axis = glm::normalize(list.axes[i]);
        const float dist = glm::dot(d, axis);
        const float overlap = BoxRadius(a, axis) + BoxRadius(b, axis) - std::fabs(dist);
        if (overlap < 0) return false;
        if (overlap < best) {
            best = overlap;
            bestAxis = dist < 0 ? -axis : axis;
        }
    }
    if (normal) *normal = bestAxis;
    return true;
}

bool BoxTriangle(const Box3& box, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 edges[3] = {b - a, c - b, a - c};
    AxisList list;
    list.AddCross(edges[0], edges[1]);
    list.AddCross(box.axis[1], box.axis[2]);
    list.AddCross(box.axis[2], box.axis[0]);
    list.AddCross(box.axis[0], box.axis[1]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            list.AddCross(box.axis[i], edges[j]);
    for (int i = 0; i < list.count; ++i) {
        // No normalizing here: the interval, centre and radius all scale with the axis length, and
        // only their order matters.
        const Vector3& axis = list.axes[i];
        const Interval t = Project3(axis, a, b, c);
        const float centre = glm::dot(axis, box.center);
        const float r = BoxRadius(box, axis);
        if (t.lo > centre + r || t.hi < centre - r) return false;
    }
    return true;
}

bool TriangleTriangle(const Vector3& a0, const Vector3& a1, const Vector3& a2, const Vector3& b0,
                      const Vector3& b1, const Vector3& b2) {
    const Vector3 ea[3] = {a1 - a0, a2 - a1, a0 - a2};
    const Vector3 eb[3] = {b1 - b0, b2 - b1, b0 - b2};
    const Vector3 na = glm::cross(ea[0], ea[1]);
    const Vector3 nb = glm::cross(eb[0], eb[1]);
    // Face normals, edge pairs, and the in-plane edge normals that separate coplanar triangles.
    AxisList list;
    list.AddCross(ea[0], ea[1]);
    list.AddCross(eb[0], eb[1]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            list.AddCross(ea[i], eb[j]);
    // For coplanar triangles the edge pairs above all yield the shared face normal, which cannot
    // separate them; these axes lie in the plane, perpendicular to the edges.
    for (int i = 0; i < 3; ++i) {
        list.AddCross(na, ea[i]);
        list.AddCross(nb, eb[i]);
    }
    for (int i = 0; i < list.count; ++i) {
        const Vector3& axis = list.axes[i];
        const Interval p = Project3(axis, a0, a1, a2);
        const Interval q = Project3(axis, b0, b1, b2);
        if (p.lo > q.hi || q.lo > p.hi) return false;
    }
    return true;
}

}  // namespace geometry
}  // namespace engine
