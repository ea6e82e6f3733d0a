#include "game/player/PlayTouchLeftRightA.h"

#include "engine/input/Input.h"
#include "game/components/Context.h"
#include "game/components/MainScript.h"
#include "game/player/Player.h"
#include "game/player/SteeringTunables.h"

namespace Huewave {

PlayTouchLeftRightA::PlayTouchLeftRightA() : context(Context::GetInstance()) {}

void PlayTouchLeftRightA::OnUpdate() {
    const MainScript* driver = context->MainScript.get();
    if (!driver || !driver->IsEnable()) {
        m_bIsMouseDown = false;
        if (context->player) context->player->MoveZero();
        return;
    }
    if (engine::Input::GetMouseButtonDown(0)) {
        // A press never also moves in its own frame.
        if (!m_bIsMouseDown) {
            m_bIsMouseDown = true;
            OnTouchBegin();
        }
    } else if (engine::Input::GetMouseButton(0)) {
        if (m_bIsMouseDown) OnTouchMove();
    } else if (engine::Input::GetMouseButtonUp(0)) {
        m_bIsMouseDown = false;
    }
}

void PlayTouchLeftRightA::OnTouchBegin() {
    const float x = engine::Input::mousePosition().x;
    const float mistouch = SteeringTunables::Of(*context).mistouch;
    m_lastx = x;
    m_left = x - mistouch;
    m_right = x + mistouch;
}

void PlayTouchLeftRightA::OnTouchMove() {
    const float x = engine::Input::mousePosition().x;
    const SteeringTunables tune = SteeringTunables::Of(*context);
    if (x < m_left) {
        m_movex = x - m_left;
        m_lastx = m_left = x;
        m_right = x + tune.mistouch;
        m_tarX += m_movex * tune.playerSpeedTurn;
        if (m_tarX <= -tune.roadWidth) m_tarX = -tune.roadWidth;
    } else if (x > m_right) {
        m_movex = x - m_right;
        m_lastx = m_right = x;
        m_left = x - tune.mistouch;
        m_tarX += m_movex * tune.playerSpeedTurn;
        if (m_tarX >= tune.roadWidth) m_tarX = tune.roadWidth;
    } else {
        return;
    }
    if (context->player) context->player->MoveToX(m_tarX);
}

}  // namespace Huewave
