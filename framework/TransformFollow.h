#pragma once
// Keeps an object at the offset it had from its target when it started, after every per-frame
// update, once switched on with SetEnable(true). Rotation and scale are not followed.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

class TransformFollow : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 off{0, 0, 0};  // world units: target position minus own position at start

    void SetEnable(bool enable) { m_bEnable = enable; }
    bool IsEnabled() const { return m_bEnable; }

    void Start() override;
    void LateUpdate() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    bool m_bEnable = false;
};
