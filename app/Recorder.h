#pragma once
// The run as a recording (`play --record FILE`, the debug panel's "save replay"): the seed, the
// screen, each frame's step and every input and application event at its frame, as the lines of
// an input script (engine/input/InputScript.h) that `play --replay` plays again frame for frame.
// It opens with the files of the data folder the run started from, so the replay starts from the
// same progress and preferences. Every play run records into memory (up to kMemoryBytes); with a
// file the lines are also written there as they come, each frame's flushed at the next frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace app {

class Recorder {
public:
    static constexpr std::size_t kMemoryBytes = std::size_t{16} << 20;

    struct Opening {
        uint32_t seed = 0;
        std::string scene;
        float fixedStep = 0;  // seconds; 0 when frames are timed as they come (a window)
    };

    // Starts recording this run (call once, before its first frame, with the data folder set and
    // the screen made). With `path`, the recording is also written there; false when it cannot be.
    static bool Start(const Opening& opening, const std::string& path, std::string* error);
    // Writes the recording so far, ending at the current frame, crash-safely to `path`.
    static bool SaveTo(const std::string& path, std::string* error);
    // "save replay": SaveTo a file of the data folder named after the frame; its path, or nothing
    // (with `error`) when the run records nothing or the recording outgrew memory.
    static std::optional<std::string> SaveIntoDataFolder(std::string* error);
    // Ends the recording after `frames` frames; false when the file could not be finished.
    static bool Finish(int frames, std::string* error);
};

}  // namespace app
