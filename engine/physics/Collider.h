#pragma once
// Base of the box, sphere and mesh colliders. A collider takes part in queries and contacts while it
// is enabled and its scene object is active; switching it off, destroying it or unloading its scene
// while it touches a trigger ends that contact at once with OnTriggerExit on both sides (the rules in
// full are in PhysicsWorld.h).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Mesh.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    // A trigger reports OnTriggerEnter/Exit instead of collisions.
    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on) { m_isTrigger = on; }

    // The body on this object or the nearest parent that has one; null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape (centre and extents).
    Bounds bounds() const;
    // The shape placed in the world at the current pose.
    virtual ColliderShape WorldShape() const = 0;

    // Nearest hit of `ray` on this collider alone within `maxDistance` (world units).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    void Reflect(FieldVisitor& v) override;

    // Bookkeeping of the physics world: registration order, 0 while not registered.
    std::uint64_t registration() const { return m_registration; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    bool m_isTrigger = false;
    std::uint64_t m_registration = 0;
};

}  // namespace engine
