#pragma once
// An axis-aligned box (world or local units) kept as min/max corners for the physics tests: colliders,
// the mesh BVH and the contact pass. Built empty and grown with Encapsulate; `Intersects` treats
// touching faces as overlapping.
#include <algorithm>
#include <limits>

#include "engine/math/MathTypes.h"

namespace engine {

struct Aabb {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    static Aabb FromCenterExtents(const Vector3& center, const Vector3& extents) {
        return {center - extents, center + extents};
    }
    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    Vector3 size() const { return max - min; }

    void Encapsulate(const Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Aabb& b) {
        min = glm::min(min, b.min);
        max = glm::max(max, b.max);
    }
    void Expand(float amount) {
        min -= Vector3(amount);
        max += Vector3(amount);
    }
    bool Contains(const Vector3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool Intersects(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    // The bounds of this box after an affine transform (a box of any orientation gets its enclosing box).
    Aabb Transformed(const Matrix4x4& m) const;
};

}  // namespace engine
