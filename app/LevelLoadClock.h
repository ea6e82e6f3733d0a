#pragma once
// How long each level change took, for the play report: wall milliseconds from the start of the frame
// in which the scene switcher began a change to the end of the first frame that shows the new level
// alone (the loading scene gone), and the longest frame in between. FrameStats feeds it each frame's
// start and end; LevelLog hands the last finished change to the level that starts after it.
#include <chrono>

namespace app {

class LevelLoadClock {
public:
    struct Load {
        double ms = 0;          // wall milliseconds from the change's start to the new level's first frame
        double maxFrameMs = 0;  // the longest frame of the change, main thread, milliseconds
    };
    using Clock = std::chrono::steady_clock;

    // At the end of each frame: `frameStart` is when the frame began; `changing` whether a change
    // runs at the end of it.
    static void FrameEnded(Clock::time_point frameStart, Clock::time_point frameEnd, bool changing);
    // The change that finished last and was not yet taken; false when there is none.
    static bool TakeFinished(Load& out);
};

}  // namespace app
