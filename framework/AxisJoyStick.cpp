/*
 * Turns a pointer drag into two axes. The press stores a centre, later frames divide the pointer's
 * offset from it by the round radius, and the release zeroes the axes. Start has to run first,
 * since it registers the instance, enables the stick and measures the half screen that the markers
 * need.
 */
#include "framework/AxisJoyStick.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"

HUEWAVE_COMPONENT(MoxUtils::Component::JoyStick, "MoxUtils.Component.JoyStick");

namespace MoxUtils::Component {

float JoyStick::Distance(float a, float b) {
    return std::sqrt(a * a + b * b);
}

void JoyStick::Start() {
    // A stick started later takes over the static queries from this one.
    s_instance = this;
    m_bEnable = true;
    // Integer halving, as the markers' layout expects: an odd size loses its half pixel.
    m_fHalfSrcW = static_cast<float>(engine::Screen::width() / 2);
    m_fHalfSrcH = static_cast<float>(engine::Screen::height() / 2);
}

void JoyStick::Update() {
    using engine::Input;
    const engine::Vector3 p = Input::mousePosition();
    if (!m_bEnable) {
        m_bIsMouseDown = false;
    } else if (Input::GetMouseButtonDown(0)) {
        // A further press while one is already held keeps the first centre.
        if (m_bIsMouseDown) return;
        m_bIsMouseDown = true;
        m_nCenter_x = p.x;
        m_nCenter_y = p.y;
    } else if (Input::GetMouseButton(0) && m_bIsMouseDown) {
        m_dx = p.x - m_nCenter_x;
        m_dy = p.y - m_nCenter_y;
        const float dist = Distance(m_dx, m_dy);
        // The axes don't grow from zero at this edge: with radii 30 and 40, a length of 29 gives 0
        // and a length of 30 gives 0.75.
        if (dist < m_RadiusMiss) {
            m_fAxis_x = 0;
            m_fAxis_y = 0;
        } else {
            if (dist >= m_RadiusRound) {
                // Shortens the offset to the round radius and drags the centre after the pointer.
                // With radius 40, centre (100, 100) and pointer (180, 100), the offset 80 becomes
                // 40, the centre moves to (140, 100) and the x axis reads 1.
                m_dx *= m_RadiusRound / dist;
                m_dy *= m_RadiusRound / dist;
                m_nCenter_x = p.x - m_dx;
                m_nCenter_y = p.y - m_dy;
            }
            m_dx = p.x - m_nCenter_x;
            m_dy = p.y - m_nCenter_y;
            m_fAxis_x = m_dx / m_RadiusRound;
            m_fAxis_y = m_dy / m_RadiusRound;
        }
        if (Node_Center) {
            const float z = Node_Center->localPosition().z;
            // Taking off half the screen makes the position relative to the screen's middle; the
            // marker keeps its own z.
            Node_Center->SetLocalPosition({m_nCenter_x - m_fHalfSrcW, m_nCenter_y - m_fHalfSrcH, z});
        }
        if (Node_Touch) Node_Touch->SetLocalPosition({p.x - m_fHalfSrcW, p.y - m_fHalfSrcH, 0});
    } else if (Input::GetMouseButtonUp(0)) {
        m_bIsMouseDown = false;
        m_fAxis_x = 0;
        m_fAxis_y = 0;
    }
}

void JoyStick::OnDestroy() {
    // The static queries must not reach a destroyed stick.
    if (s_instance == this) s_instance = nullptr;
}

void JoyStick::Reflect(engine::FieldVisitor& v) {
    v.Field("m_RadiusMiss", m_RadiusMiss);
    v.Field("m_RadiusRound", m_RadiusRound);
    v.Field("Node_Center", Node_Center);
    v.Field("Node_Touch", Node_Touch);
}

}  // namespace MoxUtils::Component
