/*
 * Advances the scaled and unscaled clocks by one frame and resets them with the time scale,
 * leaving the fixed step untouched.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float realSeconds) {
    s_unscaledDelta = realSeconds;
    s_deltaTime = realSeconds * s_timeScale;
    s_time += s_deltaTime;
    s_unscaledTime += realSeconds;
    s_realtime += realSeconds;
    ++s_frameCount;
}

void Time::Reset() {
    s_time = s_deltaTime = s_unscaledDelta = s_unscaledTime = s_realtime = 0;
    s_frameCount = 0;
    s_timeScale = 1;
}

}  // namespace engine
