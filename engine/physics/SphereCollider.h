#pragma once
// A sphere collider: `center` in local space, `radius` in local units scaled by the largest axis
// of the object's world scale (the sphere stays round under uneven scale).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return m_center; }  // local units
    void SetCenter(const Vector3& c) { m_center = c; }
    float radius() const { return m_radius; }  // local units
    void SetRadius(float r) { m_radius = r < 0 ? 0 : r; }

    ColliderShape WorldShape() const override;
    void Reflect(FieldVisitor& v) override;

private:
    Vector3 m_center{0};
    float m_radius = 0.5f;
};

}  // namespace engine
