#pragma once
// A countdown stepped once per frame by CommonTimeMgr: a per-second tick with the remaining time,
// a finish callback when it runs out, and a callback when the app returns from the background.
#include "engine/core/Delegate.h"

class CommonTimer {
public:
    using SecondsCallback = engine::Delegate<void(int)>;
    using FinishCallback = engine::Delegate<void()>;

    CommonTimer() = default;
    // A countdown of `times` seconds; with playPerActionStart the per-second callback runs at once
    // with the whole seconds of `times`.
    CommonTimer(float times, SecondsCallback perSeconds, bool playPerActionStart, FinishCallback onFinish,
                SecondsCallback onEnterForeground);
    // Endless: ticks every second and never finishes by itself.
    CommonTimer(SecondsCallback perSeconds, bool playPerActionStart, SecondsCallback onEnterForeground);

    // One frame step of the engine's scaled frame time (so paused game time holds the timer).
    void Update();
    // Finishes without the finish callback; the manager drops the timer after this frame's pass.
    void Stop() { m_finish = true; }
    // Takes off `backgroundTime` seconds and makes up at most one tick at the next step.
    void OnGameRunInForeground(float backgroundTime);

    bool finished() const { return m_finish; }

    float m_remainTime = 0;  // seconds left; finishes at 0 or less
    bool m_finish = false;
    float m_secondsTime = 0;  // seconds gathered towards the next tick
    float m_interval = 1;     // seconds between ticks
    SecondsCallback m_perSeconds;
    FinishCallback m_onFinish;
    SecondsCallback m_onEnterForeground;
};
