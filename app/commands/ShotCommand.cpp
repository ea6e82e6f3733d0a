// huewave shot --scene NAME [--frames N] --out FILE.png [--size WxH]: loads a scene on a headless
// device, runs N frames and writes the last frame as a PNG.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <regex>
#include <string>

#include "app/CommandRegistry.h"
#include "app/commands/ArgChecks.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/MainLoop.h"
#include "engine/render/Device.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/SafeFile.h"

namespace {

// An empty dataDir asks for a temporary folder, which Shot deletes again at the end.
struct ShotOptions {
    std::string scene;
    int frames = 1;
    std::string out;
    std::string size = "540x960";
    std::string dataDir;
};

// A fresh data folder, so a shot never touches the player's saves or preferences.
std::string TempDataDir() {
    // The random number in the name keeps shots that run at the same time from sharing a folder.
    std::random_device rd;
    const auto dir = std::filesystem::temp_directory_path() / ("huewave-shot-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Returns 2 for a malformed size and 1 when the device, the scene or the output file fails. The
// size is checked here because its option carries no validator.
int Shot(const ShotOptions& o) {
    int w = 0, h = 0;
    if (!app::ParseSize(o.size, &w, &h)) {
        std::fprintf(stderr, "huewave shot: --size must be WxH with each side 1..8192, got '%s'\n",
                     o.size.c_str());
        return 2;
    }
    // Remembered so that the cleanup removes only a folder made here, never one passed with
    // --data-dir.
    const bool ownData = o.dataDir.empty();
    const std::string dataDir = ownData ? TempDataDir() : o.dataDir;
    engine::Application::SetPersistentDataPath(dataDir);
    // The step doesn't depend on how fast the machine renders: --frames 60 is one second of game
    // time.
    engine::Time::SetFixedStep(1.0f / 60.0f);
    std::string error;
    if (!engine::render::Device::CreateHeadless(w, h, &error)) {
        std::fprintf(stderr, "huewave shot: %s\n", error.c_str());
        return 1;
    }
    // From here on failures set the code instead of returning, so the shutdown and the folder
    // removal below run in either case.
    int code = 0;
    if (!engine::SceneManager::LoadScene(o.scene)) {
        std::fprintf(stderr, "huewave shot: cannot load scene '%s'\n", o.scene.c_str());
        code = 1;
    } else {
        for (int i = 0; i < o.frames; ++i)
            engine::MainLoop::Step();
        // A render texture left active by the last frame would otherwise be what ReadPixels reads,
        // instead of the frame itself.
        engine::RenderTexture::SetActive(nullptr);
        engine::Texture2D frame(w, h, engine::TextureFormat::RGB24);
        frame.ReadPixels(engine::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
        const auto png = frame.EncodeToPNG();
        if (!engine::SafeFile::Write(
                o.out, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), &error)) {
            std::fprintf(stderr, "huewave shot: cannot write %s: %s\n", o.out.c_str(), error.c_str());
            code = 1;
        } else {
            std::printf("%s: %dx%d after %d frame(s) of %s\n", o.out.c_str(), w, h, o.frames,
                        o.scene.c_str());
        }
    }
    engine::MainLoop::Shutdown();
    engine::render::Device::Destroy();
    // Comes after the shutdown, so files written during it go too. The error code overload keeps a
    // failed removal from throwing, and the result of the shot stands.
    if (ownData) {
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    return code;
}

app::CommandRegistrar s_shot([](CLI::App& root) {
    auto o = std::make_shared<ShotOptions>();
    CLI::App* sub = root.add_subcommand("shot", "Render a scene headless and write the frame as a PNG");
    sub->add_option("--scene", o->scene, "Scene to load")->required();
    // At least one frame, because without a step there would be nothing drawn to read back.
    sub->add_option("--frames", o->frames, "Frames to run before the shot")
        ->check(CLI::Range(1, 100000))
        ->capture_default_str();
    sub->add_option("--out", o->out, "PNG file to write")->required()->check(app::FileInExistingFolder());
    sub->add_option("--size", o->size, "Frame size in pixels, WxH")->capture_default_str();
    sub->add_option("--data-dir", o->dataDir, "Persistent data folder (default: a temporary one)");
    return [o] { return Shot(*o); };
});

}  // namespace
