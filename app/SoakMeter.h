#pragma once
// `play --soak-every N`: every N levels ended, the figures that show whether a long session grows
// (resident memory, live GPU names by kind, live render resources, live engine objects) are taken and
// printed as one `soak` line each, so a thousand-level run can be compared with its first hundred.
#include <string>
#include <vector>

namespace app {

class SoakMeter {
public:
    struct Figures {
        int levels = 0;      // levels ended when taken
        long rssKb = 0;      // VmRSS of this process (0 where /proc is missing)
        long textures = 0;   // GL texture names
        long targets = 0;    // framebuffers and renderbuffers
        long buffers = 0;    // vertex/index buffers and vertex arrays
        long programs = 0;   // linked shader programs
        long resources = 0;  // textures, targets, materials and shaders alive as objects
        long objects = 0;    // engine objects (scene objects and components) not yet freed
    };

    // Takes figures every `every` levels from now on; 0 turns it off.
    static void Start(int every);
    // Where a level ends: takes and prints the figures when `levelsEnded` is a multiple of the step.
    static void LevelEnded(int levelsEnded);
    // The figures now.
    static Figures Measure(int levelsEnded);
    // The printed line for `f`.
    static std::string Format(const Figures& f);
};

}  // namespace app
