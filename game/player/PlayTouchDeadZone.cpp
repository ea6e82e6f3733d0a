#include "game/player/PlayTouchDeadZone.h"

#include "engine/input/Input.h"
#include "game/components/Context.h"
#include "game/player/SteeringTunables.h"

namespace Huewave {

PlayTouchDeadZone::PlayTouchDeadZone() : context(Context::GetInstance()) {}

void PlayTouchDeadZone::OnUpdate() {
    if (!context->driverStepOn) {
        m_bIsMouseDown = false;
        OnDriverOff();
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press never also moves in its own frame.
        if (!m_bIsMouseDown) {
            m_bIsMouseDown = true;
            OnTouchBegin();
        }
        // A tap shorter than a frame: left set, the drag flag would make the next press skip its
        // begin and measure its travel from this tap's zone.
        if (engine::Input::GetMouseButtonUp(0)) {
            m_bIsMouseDown = false;
            OnTouchEnd();
        }
    } else if (engine::Input::GetMouseButton(0)) {
        if (m_bIsMouseDown) OnTouchMove();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        m_bIsMouseDown = false;
        OnTouchEnd();
    }
}

void PlayTouchDeadZone::OnTouchBegin() {
    const float x = engine::Input::mousePosition().x;
    const float mistouch = SteeringTunables::Of(*context).mistouch;
    m_lastx = x;
    // A press at 200 with a mistouch of 15 gives 185 to 215.
    m_left = x - mistouch;
    m_right = x + mistouch;
}

}  // namespace Huewave
