/*
 * Holds what the collider kinds share: joining the physics world while enabled, finding their
 * body, and answering bounds and single-collider ray queries from the virtual WorldShape.
 */
#include "engine/physics/Collider.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

Bounds Collider::bounds() const {
    const Aabb b = WorldShape().bounds;
    // An empty box has min above max and no usable centre, so a zero-size box at the object's
    // position stands in.
    if (b.empty()) return Bounds{transform()->position(), Vector3(0)};
    return Bounds{b.center(), b.extents()};
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!isActiveAndEnabled()) return false;
    // Filled locally first, so a miss leaves the caller's `hit` unchanged.
    RaycastHit h;
    if (!RaycastShape(WorldShape(), ray.origin, glm::normalize(ray.direction), maxDistance, h)) return false;
    h.collider = const_cast<Collider*>(this);
    hit = h;
    return true;
}

void Collider::Reflect(FieldVisitor& v) {
    v.Field("isTrigger", m_isTrigger);
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Register(this);
}
void Collider::OnDisable() {
    PhysicsWorld::Get().Unregister(this);
}

}  // namespace engine
