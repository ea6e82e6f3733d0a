#include "app/autoplay/FingerDrag.h"

#include <algorithm>
#include <cmath>

namespace app::autoplay {

FingerDrag::Action FingerDrag::Step(float aimX, float runnerX, int screenWidth, int screenHeight) {
    const float drift = m_haveLast ? runnerX - m_lastX : 0.0f;
    m_lastX = runnerX;
    m_haveLast = true;
    const float w = static_cast<float>(screenWidth);
    if (!m_down) {
        if (std::fabs(aimX - runnerX) <= kDeadband * 2) return {};
        m_down = true;
        m_pos = engine::Vector2(w * 0.5f, static_cast<float>(screenHeight) * kPressHeight);
        return {Kind::Down, m_pos};
    }
    if (m_pos.x < w * kEdge || m_pos.x > w * (1 - kEdge)) return Release();
    // Where she is heading if the finger stays: the bot steers that, not where she is, or the
    // drag already made would be made again while she catches up with it.
    const float toGo = aimX - (runnerX + drift * kLeadFrames);
    if (std::fabs(toGo) < kDeadband) return {};
    m_pos.x += std::clamp(toGo * kGain, -kMaxStep, kMaxStep);
    return {Kind::Move, m_pos};
}

FingerDrag::Action FingerDrag::Release() {
    if (!m_down) return {};
    m_down = false;
    return {Kind::Up, m_pos};
}

void FingerDrag::Reset() {
    m_haveLast = false;
}

}  // namespace app::autoplay
