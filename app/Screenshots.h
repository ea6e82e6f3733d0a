#pragma once
// `play --screenshots DIR`: a PNG of the frame at every game-state change, named
// NNN_<active scene>_<state>.png with NNN counting from 001; at a level's end (win or lose) also its
// garment as it looks, laid out in texture space (NNN_<scene>_garment.png). The frame is read after the UI
// and the immediate labels are drawn, before it is presented, on whichever device runs (window or headless).
#include <string>

namespace app {

class Screenshots {
public:
    // Starts taking screenshots into `dir` (created when missing); false with a message when it
    // cannot be made.
    static bool Start(const std::string& dir, std::string* error);
    // Files written so far.
    static int Count();
};

}  // namespace app
