#include "game/player/PlayTouchLeftRightB.h"

#include "engine/input/Input.h"
#include "game/components/Context.h"
#include "game/components/MainScript.h"
#include "game/player/Player.h"
#include "game/player/SteeringTunables.h"

namespace Huewave {

namespace {
constexpr float kInside = 0.1f;  // screen pixels: how far inside the new zone the finger sits
}

PlayTouchLeftRightB::PlayTouchLeftRightB() : context(Context::GetInstance()) {}

void PlayTouchLeftRightB::OnUpdate() {
    const MainScript* driver = context->MainScript.get();
    if (!driver || !driver->IsEnable()) {
        m_bIsMouseDown = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        if (!m_bIsMouseDown) {
            m_bIsMouseDown = true;
            OnTouchBegin();
        }
    } else if (engine::Input::GetMouseButton(0)) {
        if (m_bIsMouseDown) OnTouchMove();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        m_bIsMouseDown = false;
        OnTouchEnd();
    }
}

void PlayTouchLeftRightB::OnTouchBegin() {
    const float x = engine::Input::mousePosition().x;
    const float mistouch = SteeringTunables::Of(*context).mistouch;
    m_lastx = x;
    m_left = x - mistouch;
    m_right = x + mistouch;
}

void PlayTouchLeftRightB::OnTouchMove() {
    const float x = engine::Input::mousePosition().x;
    const float mistouch = SteeringTunables::Of(*context).mistouch;
    if (x < m_left) {
        movex = x - m_left;
        const float a = x - kInside;
        m_lastx = m_left = a;
        m_right = a + mistouch;
    } else if (x > m_right) {
        movex = x - m_right;
        const float a = x + kInside;
        m_lastx = m_right = a;
        m_left = a - mistouch;
    } else {
        return;
    }
    if (context->player) context->player->AddX(movex);
}

}  // namespace Huewave
