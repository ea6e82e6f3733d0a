/*
 * Runs a countdown and a tick counter side by side on the same frame time. Ticks are sent before
 * the remaining time is reduced, and the finish callback comes last.
 */
#include "framework/CommonTimer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace {
// Whole seconds as an int; the endless timer's remaining time lies far outside the int range.
int ToSeconds(double v) {
    // Converting a floating-point value outside the int range is undefined, so both ends are
    // clamped before the cast.
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
}  // namespace

CommonTimer::CommonTimer(float times, SecondsCallback perSeconds, bool playPerActionStart,
                         FinishCallback onFinish, SecondsCallback onEnterForeground)
    : m_remainTime(times),
      m_perSeconds(std::move(perSeconds)),
      m_onFinish(std::move(onFinish)),
      m_onEnterForeground(std::move(onEnterForeground)) {
    if (playPerActionStart && m_perSeconds) m_perSeconds(ToSeconds(std::floor(times)));
}

// Subtracting a frame's time from the largest float rounds back to the same value, so the
// countdown never nears zero.
CommonTimer::CommonTimer(SecondsCallback perSeconds, bool playPerActionStart,
                         SecondsCallback onEnterForeground)
    : CommonTimer(std::numeric_limits<float>::max(), std::move(perSeconds), playPerActionStart, nullptr,
                  std::move(onEnterForeground)) {}

void CommonTimer::Update() {
    if (m_finish) return;
    const float dt = engine::Time::deltaTime();
    m_secondsTime += dt;
    // A long frame catches up: 2.5 seconds gathered at interval 1 tick twice and carry 0.5 over.
    while (m_secondsTime >= m_interval) {
        m_secondsTime -= m_interval;
        // Uses the time left before this frame is taken off: a 5 second timer stepped by 0.25
        // reports 5, 4, 3, 2, 1.
        if (m_perSeconds) m_perSeconds(ToSeconds(std::ceil(m_remainTime)));
    }
    m_remainTime -= dt;
    if (m_remainTime <= 0) {
        // Set before the callback, which therefore already sees the timer as finished.
        m_finish = true;
        if (m_onFinish) m_onFinish();
    }
}

void CommonTimer::OnGameRunInForeground(float backgroundTime) {
    if (m_onEnterForeground) m_onEnterForeground(ToSeconds(std::floor(backgroundTime)));
    // With 60 seconds left, 90 in the background give 0; the finish callback then waits for the
    // next Update.
    m_remainTime = std::max(0.0f, m_remainTime - backgroundTime);
    m_secondsTime = std::min(m_secondsTime + backgroundTime, m_interval);
}
