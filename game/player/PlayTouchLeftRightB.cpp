/*
 * Registers the travel beyond the zone and hands over the raw pixels, neither scaled nor clamped.
 */
#include "game/player/PlayTouchLeftRightB.h"

#include "engine/input/Input.h"
#include "game/components/Context.h"
#include "game/player/Player.h"
#include "game/player/SteeringTunables.h"

namespace Huewave {

namespace {
constexpr float kInside = 0.1f;  // screen pixels: how far inside the new zone the finger sits
}

void PlayTouchLeftRightB::OnTouchMove() {
    const float x = engine::Input::mousePosition().x;
    const float mistouch = SteeringTunables::Of(*context).mistouch;
    if (x < m_left) {
        movex = x - m_left;
        // With the edge at 185 and the pointer at 180, movex is -5 and the zone becomes 179.9 to
        // 194.9, so a finger at rest lies inside it and the next call returns early.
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
