/*
 * Places the local box in the world for queries and contacts, and passes its centre and size
 * through a field visitor.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    // Half the edge lengths are passed: size 1 gives 0.5 each way.
    s.box = geometry::TransformBox(transform()->localToWorldMatrix(), m_center, m_size * 0.5f);
    s.bounds = geometry::BoundsOf(s.box);
    return s;
}

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("center", m_center);
    v.Field("size", m_size);
    // The visitor may have written negative sizes, so this restores the non-negative edges that
    // SetSize also keeps.
    m_size = glm::abs(m_size);
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::BoxCollider, "Engine.BoxCollider");
