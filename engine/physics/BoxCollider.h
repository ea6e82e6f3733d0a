#pragma once
// An oriented box collider: `center` and `size` in the object's local space (scaled and turned
// with it). Road items' trigger volumes are boxes.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const Vector3& center() const { return m_center; }  // local units
    void SetCenter(const Vector3& c) { m_center = c; }
    const Vector3& size() const { return m_size; }  // local units, full edge lengths
    void SetSize(const Vector3& s) { m_size = glm::abs(s); }

    ColliderShape WorldShape() const override;
    void Reflect(FieldVisitor& v) override;

private:
    Vector3 m_center{0};
    Vector3 m_size{1};
};

}  // namespace engine
