#include "app/LevelLoadClock.h"

#include <algorithm>
#include <optional>

namespace app {

namespace {

struct State {
    bool inChange = false;
    LevelLoadClock::Clock::time_point changeStart;
    double maxFrameMs = 0;
    std::optional<LevelLoadClock::Load> finished;
};

State& S() {
    static State s;
    return s;
}

double Ms(LevelLoadClock::Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void LevelLoadClock::FrameEnded(Clock::time_point frameStart, Clock::time_point frameEnd, bool changing) {
    State& s = S();
    if (changing && !s.inChange) {
        // The change began somewhere in this frame: the whole frame counts.
        s.inChange = true;
        s.changeStart = frameStart;
        s.maxFrameMs = 0;
    }
    if (!s.inChange) return;
    s.maxFrameMs = std::max(s.maxFrameMs, Ms(frameEnd - frameStart));
    if (changing) return;
    // The switcher ended in this frame, which then drew the new level without the loading scene.
    s.inChange = false;
    s.finished = Load{Ms(frameEnd - s.changeStart), s.maxFrameMs};
}

bool LevelLoadClock::TakeFinished(Load& out) {
    State& s = S();
    if (!s.finished) return false;
    out = *s.finished;
    s.finished.reset();
    return true;
}

}  // namespace app
