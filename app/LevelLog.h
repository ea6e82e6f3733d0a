#pragma once
// The levels a run played, for the play report: one entry per level from its start (the game enters
// playing) to its end (win or lose), with what the run did to the garment. It listens on the event
// bus like any panel; with a stop count it also ends the run a moment after that many levels ended.
#include <string>
#include <vector>

namespace app {

class LevelLog {
public:
    struct Entry {
        int id = 0;                     // level table ID
        std::string scene;              // the level's scene
        std::string result = "Unknow";  // Win or Lost once ended, else Unknow
        int startFrame = 0;             // engine frame count at the start
        int frames = 0;                 // frames from start to end (to the last frame while unfinished)
        int stains = 0;                 // stains started by droppers
        int decals = 0;                 // decals merged into the garment's base
        int baths = 0;                  // dye-bath entries
        bool ended = false;
        double loadMs = -1;          // wall ms of the level change that led here; -1 when none did
        double loadMaxFrameMs = -1;  // the longest frame of that change, ms
    };

    // Starts listening (once per process).
    static void Start();
    // Ends the run (Application::Quit) `graceFrames` after the `levels`-th level ended; 0: never.
    static void StopAfter(int levels, int graceFrames);
    // Entries so far; an unfinished level is brought up to date first.
    static const std::vector<Entry>& Entries();
    // Levels ended so far (the game entered win or lose), whether or not a panel showed it.
    static int EndedCount();
};

}  // namespace app
