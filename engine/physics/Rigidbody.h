#pragma once
// A body on a scene object. Bodies here are never simulated (no gravity, no forces): code moves them,
// and a collider only takes part in trigger and collision contacts when it or the other side has one.
// The runner's garment carries a kinematic body; helpers sum `mass` over a hierarchy.
#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Rigidbody : public Component {
public:
    float mass() const { return m_mass; }  // kilograms
    void SetMass(float kg) { m_mass = kg > 0 ? kg : 1e-7f; }
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool on) { m_isKinematic = on; }
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool on) { m_useGravity = on; }

    // The body's pose is its scene object's pose.
    Vector3 position() const;
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    void Reflect(FieldVisitor& v) override;

private:
    float m_mass = 1.0f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
};

}  // namespace engine
