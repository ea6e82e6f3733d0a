/*
 * Turns the distance by which the pointer leaves the zone into a lateral target and passes it to
 * the runner's MoveToX.
 */
#include "game/player/PlayTouchLeftRightA.h"

#include "engine/input/Input.h"
#include "game/components/Context.h"
#include "game/player/Player.h"
#include "game/player/SteeringTunables.h"

namespace Huewave {

void PlayTouchLeftRightA::OnDriverOff() {
    if (context->player) context->player->MoveZero();
}

void PlayTouchLeftRightA::OnTouchMove() {
    const float x = engine::Input::mousePosition().x;
    const SteeringTunables tune = SteeringTunables::Of(*context);
    if (x < m_left) {
        // With the edge at 185 and the pointer at 180, -5 pixels at 0.15 move the target by -0.75,
        // and the zone becomes 180 to 195.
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
