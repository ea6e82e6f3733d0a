#pragma once
// `play --replay FILE`: a recording (app/Recorder) played again, headless and frame for frame: the
// same seed, screen, steps and input from the same progress and preferences, so the run's report
// (but for its wall-clock figures) and its garment photos come out the same, byte for byte.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/input/InputScript.h"

namespace app {

struct ReplaySetup {
    std::shared_ptr<engine::InputScript> script;
    uint32_t seed = 0;
    std::string scene;
    int width = 0, height = 0;  // pixels, at the first frame
    float fixedStep = 0;        // seconds, for frames the recording gives no step of their own
    int frames = 0;             // the recorded run's length
};

class Replay {
public:
    // Reads a recording; refused, with the file and line, when it is not one this game can play.
    // A recording cut short plays up to its last whole line (the warnings say so).
    static std::optional<ReplaySetup> Load(const std::string& path, std::string* error);
    // Puts the files the recorded run started from into `dataDir`, which is made when missing and
    // must be empty: a replay never overwrites anyone's progress.
    static bool FillDataFolder(const ReplaySetup& setup, const std::string& dataDir, std::string* error);
    // Load, then the data folder: `dataDir` when given (FillDataFolder's rules), else a fresh
    // temporary one, named in `*tempDir` for the caller to remove after the run.
    static std::optional<ReplaySetup> Prepare(const std::string& path, std::string* dataDir,
                                              std::string* tempDir, std::string* error);
    // From the next frame on, the screen takes the sizes the recording gives at their frames.
    static void FollowScreen(std::shared_ptr<const engine::InputScript> script);
};

}  // namespace app
