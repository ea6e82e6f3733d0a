/*
 * Reads a recording, checks it, and lays out a data folder for playing it again. Prepare runs Load
 * and then FillDataFolder; the ReplaySetup passed between them carries the parsed script and the
 * start values. FollowScreen separately hands a script to a frame system that applies recorded
 * screen sizes as their frames come.
 */
#include "app/Replay.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "app/Base64.h"
#include "app/FrameSlots.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Device.h"
#include "engine/storage/SafeFile.h"

namespace app {

namespace {

// What a recording may put into the data folder (app/Recorder writes these): nothing else, so a
// hand-edited file cannot place a file of its choosing there.
const char* const kStartFiles[] = {"SaveData_1", "SaveData_1_BackUp", "prefs.json"};

// Shared ownership keeps the script alive for the frame system; it is null until FollowScreen sets
// it.
std::shared_ptr<const engine::InputScript>& Followed() {
    static std::shared_ptr<const engine::InputScript> script;
    return script;
}

void ApplyScreen() {
    const auto& script = Followed();
    if (!script) return;
    const auto size = script->ScreenAt(engine::Time::frameCount());
    if (!size) return;
    // With a render device the resize goes through it; without one only the Screen size is set.
    if (engine::render::Device* d = engine::render::Device::Get())
        d->Resize(size->width, size->height);
    else
        engine::Screen::SetSize(size->width, size->height);
}

}  // namespace

std::optional<ReplaySetup> Replay::Load(const std::string& path, std::string* error) {
    std::optional<engine::InputScript> script = engine::InputScript::Load(path, error);
    if (!script) return std::nullopt;
    const engine::InputScript::Header& h = script->header();
    auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what;
        return std::nullopt;
    };
    // A plain input script parses too, but its header leaves recording at 0.
    if (h.recording == 0) return fail("not a recording (it opens with no {\"recording\": 1, ...} line)");
    if (!h.seed) return fail("the recording names no seed");
    if (!h.screen) return fail("the recording names no screen size");
    for (const auto& file : h.files) {
        // Named members, not a structured binding: clang 14 (the browser build) cannot capture those.
        const std::string& name = file.first;
        const std::string& base64 = file.second;
        // The whole name must match, so one with a folder part, such as ../prefs.json, is refused.
        if (std::none_of(std::begin(kStartFiles), std::end(kStartFiles),
                         [&name](const char* k) { return name == k; }))
            return fail("the recording carries a file the data folder does not hold: " + name);
        // Decoded here only as a test; FillDataFolder relies on it when it dereferences the
        // decoded result unchecked.
        if (!Base64::Decode(base64)) return fail("the bytes of " + name + " are not base64");
    }
    ReplaySetup setup;
    setup.seed = *h.seed;
    setup.scene = h.scene.empty() ? "Startup" : h.scene;
    setup.width = h.screen->width;
    setup.height = h.screen->height;
    // A recording of a window run has no dt in its opening, so 1/60 s stands in until a frame's
    // own step applies.
    setup.fixedStep = h.dt > 0 ? h.dt : 1.0f / 60.0f;
    setup.frames = script->lastFrame();
    if (setup.frames <= 0) return fail("the recording holds no frame");
    // Moved last, because h refers into the script and the fields above are copied from it.
    setup.script = std::make_shared<engine::InputScript>(std::move(*script));
    return setup;
}

bool Replay::FillDataFolder(const ReplaySetup& setup, const std::string& dataDir, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // The folder's presence decides, not the result of create_directories, which also returns
    // false when it already exists.
    if (!fs::is_directory(dataDir, ec)) {
        if (error) *error = "cannot make the data folder " + dataDir;
        return false;
    }
    if (!fs::is_empty(dataDir, ec)) {
        if (error)
            *error =
                "the data folder " + dataDir + " is not empty; a replay starts from the recorded files only";
        return false;
    }
    for (const auto& [name, base64] : setup.script->header().files) {
        if (!engine::SafeFile::Write(dataDir + "/" + name, *Base64::Decode(base64), error)) return false;
    }
    return true;
}

std::optional<ReplaySetup> Replay::Prepare(const std::string& path, std::string* dataDir,
                                           std::string* tempDir, std::string* error) {
    // Loading comes first, so a refused recording leaves no folder behind.
    std::optional<ReplaySetup> setup = Load(path, error);
    if (!setup) return std::nullopt;
    // Stays empty when the caller named a data folder, so that folder is not taken for a temporary
    // one.
    tempDir->clear();
    if (dataDir->empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "huewave-replay-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so pattern then holds the real path. Both outputs
        // receive it before filling starts, and the caller can remove the folder even if that
        // fails.
        if (!::mkdtemp(pattern.data())) {
            if (error) *error = "cannot make a temporary data folder: " + std::string(std::strerror(errno));
            return std::nullopt;
        }
        *dataDir = *tempDir = pattern;
    }
    if (!FillDataFolder(*setup, *dataDir, error)) return std::nullopt;
    return setup;
}

// Later calls only swap the script, as the frame system is registered once; a null script makes it
// do nothing.
void Replay::FollowScreen(std::shared_ptr<const engine::InputScript> script) {
    Followed() = std::move(script);
    static const bool registered =
        engine::FrameSystems::Register(app::FrameSlots::kReplayScreen, "replay screen", &ApplyScreen);
    (void)registered;
}

}  // namespace app
