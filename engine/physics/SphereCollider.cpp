/*
 * Turns the local centre and radius into the world-space shape and box that collider queries use.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
    const Transform* t = transform();
    // Mirroring must not flip the radius: scale (-2, 1, 1) with radius 0.5 gives a world radius of
    // 1.
    const Vector3 scale = glm::abs(t->lossyScale());
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = t->TransformPoint(m_center);
    s.radius = m_radius * std::max({scale.x, scale.y, scale.z});
    s.bounds = Aabb::FromCenterExtents(s.center, Vector3(s.radius));
    return s;
}

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("center", m_center);
    v.Field("radius", m_radius);
    // Field bypasses SetRadius, so its clamp is repeated here.
    if (m_radius < 0) m_radius = 0;
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::SphereCollider, "Engine.SphereCollider");
