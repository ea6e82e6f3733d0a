/*
 * Reads and writes the body's pose through its object's transform, and lists the fields that a
 * FieldVisitor may read or fill.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Transform.h"

namespace engine {

Vector3 Rigidbody::position() const {
    return transform()->position();
}
void Rigidbody::MovePosition(const Vector3& p) {
    transform()->SetPosition(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    transform()->SetRotation(q);
}

void Rigidbody::Reflect(FieldVisitor& v) {
    v.Field("mass", m_mass);
    v.Field("useGravity", m_useGravity);
    v.Field("isKinematic", m_isKinematic);
    // Field can overwrite the mass directly, so SetMass's floor is repeated: 0 or -2 becomes 1e-7.
    if (m_mass <= 0) m_mass = 1e-7f;
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::Rigidbody, "Engine.Rigidbody");
