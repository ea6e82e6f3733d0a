// huewave play: the game, in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/AssetWatch.h"
#include "app/CommandRegistry.h"
#include "app/FrameStats.h"
#include "app/KillAtFrame.h"
#include "app/LevelLog.h"
#include "app/QuitOnSignal.h"
#include "app/Recorder.h"
#include "app/RecordingOptions.h"
#include "app/Replay.h"
#include "app/Report.h"
#include "app/RunSeed.h"
#include "app/SaveFailures.h"
#include "app/Screenshots.h"
#include "app/SoakMeter.h"
#include "app/Sound.h"
#include "app/autoplay/AutoplayBot.h"
#include "app/commands/ArgChecks.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/InputScript.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Device.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/SafeFile.h"
#include "foundation/Debugger.h"
#include "persistence/SaveKeyDerivation.h"

namespace {

// Closes the window and the device on every early way out of the run, whichever of them was made;
// once the loop runs, the end of the run closes them (in the browser long after Play returned).
struct DisplayTeardown {
    bool armed = true;
    ~DisplayTeardown() {
        if (!armed) return;
        engine::Window::Close();
        engine::render::Device::Destroy();
    }
};

struct PlayOptions {
    bool headless = false;
    bool autoplay = false;
    bool cycleLevels = false;
    int levels = 0;
    int frames = 0;
    int soakEvery = 0;
    int killAtFrame = 0;
    std::string dataDir;
    std::string screenshots;
    std::string scene = "Startup";
    float fixedDt = 0;
    std::string input;
    std::string report;
    std::string size;
    std::string audioOut;
    std::string seed;
    std::string record;
    std::string replay;
    bool watch = false;
    bool window = false;  // a replay shown in a window
};

bool DisplayAvailable() {
#ifdef __EMSCRIPTEN__
    return true;  // the page's canvas
#endif
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// The end of a run: the report, the quit (saves included), the device gone.
int EndPlay(const PlayOptions& o, int frames, bool windowed) {
    {
        std::string error;
        if (!app::Recorder::Finish(frames, &error)) std::fprintf(stderr, "huewave play: %s\n", error.c_str());
    }
    // The report describes the game as it stood at the last frame, before the quit tears it down.
    nlohmann::ordered_json report = app::BuildReport(frames);
    engine::MainLoop::Shutdown();
    engine::Window::Close();
    engine::render::Device::Destroy();
    if (std::string error; !app::FinishSound(&error)) {
        std::fprintf(stderr, "huewave play: %s\n", error.c_str());
        return 1;
    }
    // The quit's saves have landed only now.
    app::SaveFailures::AddTo(report);
    const int saveFailures = app::SaveFailures::Tell();
    if (!o.report.empty()) {
        std::string error;
        if (!engine::SafeFile::Write(o.report, report.dump(2) + "\n", &error)) {
            std::fprintf(stderr, "huewave play: cannot write the report: %s\n", error.c_str());
            return 1;
        }
    }
    // Lost progress must fail a scripted run, not pass as a clean exit.
    return saveFailures > 0 && !windowed ? 1 : 0;
}

int Play(PlayOptions o) {
    // A replay fixes what the recorded run had: its scene, screen, step, seed, length and data.
    std::optional<app::ReplaySetup> replay;
    std::string replayTempDir;
    struct RemoveAtExit {
        const std::string& dir;
        ~RemoveAtExit() {
            std::error_code ec;
            if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        }
    } removeReplayData{replayTempDir};
    if (!o.replay.empty()) {
        std::string error;
        replay = app::Replay::Prepare(o.replay, &o.dataDir, &replayTempDir, &error);
        if (!replay) {
            std::fprintf(stderr, "huewave play: %s\n", error.c_str());
            return 2;
        }
        for (const std::string& w : replay->script->warnings())
            std::fprintf(stderr, "huewave play: %s\n", w.c_str());
        o.headless = !o.window;
        o.scene = replay->scene;
        o.size = std::to_string(replay->width) + "x" + std::to_string(replay->height);
        o.fixedDt = replay->fixedStep;
        if (o.frames == 0) o.frames = replay->frames;
        o.seed = std::to_string(replay->seed);
    }
    engine::Application::SetPersistentDataPath(o.dataDir);
    // Before anything opens Debug.log or reads the record: a second game on the folder changes nothing.
    if (std::string error;
        !engine::DataFolderLock::Acquire(engine::Application::persistentDataPath(), &error)) {
        std::fprintf(stderr, "huewave play: %s; exiting\n", error.c_str());
        return 3;
    }
    app::LevelLog::Start();
    app::FrameStats::Start();
    app::SoakMeter::Start(o.soakEvery);
    app::KillAtFrame::Start(o.killAtFrame);
    app::QuitOnSignal::Start();
    if (o.autoplay)
        app::AutoplayBot::Start(o.levels, o.cycleLevels);
    else if (o.levels > 0)
        // Without the bot nobody goes on from a level: the run ends a second after its end.
        app::LevelLog::StopAfter(o.levels, 60);
    // The log file copies the engine's log stream from the first line of the run on.
    BK::Debugger::Start();
    app::RunSeed::Choose(o.seed.empty() ? std::nullopt : std::optional<uint32_t>(std::stoul(o.seed)));
    if (!o.size.empty()) {
        int w = 0, h = 0;
        app::ParseSize(o.size, &w, &h);
        engine::Screen::SetSize(w, h);
    }
    DisplayTeardown teardown;
    bool windowed = false;
    if (!o.headless && DisplayAvailable()) {
        std::string error;
        windowed = engine::Window::Open(engine::Screen::width(), engine::Screen::height(), "Huewave",
                                        &error) != nullptr;
        if (!windowed)
            std::fprintf(stderr, "huewave play: no window (%s); running headless\n", error.c_str());
        // A replay shown in the window plays the recorded input, not the window's.
        if (windowed && replay) engine::Window::Get()->SetInputEnabled(false);
    }
    if (!windowed) {
        // Headless runs draw into the offscreen device when the machine can make one.
        std::string error;
        if (!engine::render::Device::CreateHeadless(engine::Screen::width(), engine::Screen::height(),
                                                    &error))
            engine::Debug::LogWarning("huewave play: no GPU device (" + error +
                                      "); playing on without drawing");
    }
    // The save key takes tens of milliseconds to derive: a worker does it while the first scene comes
    // up, before the first load of the progress needs it. Not before the window: starting SDL's video
    // may fork a helper (the session bus's autolaunch), and a child forked while another thread
    // holds an allocator lock waits for it forever (seen under AddressSanitizer).
    SaveKeyDerivation::Begin();
    engine::Time::SetFixedStep(windowed && o.fixedDt <= 0 ? 0.0f
                                                          : (o.fixedDt > 0 ? o.fixedDt : 1.0f / 60.0f));
    // Screenshots read the frames of whichever device draws them (window or offscreen).
    if (!o.screenshots.empty()) {
        std::string error;
        if (!app::Screenshots::Start(o.screenshots, &error)) {
            std::fprintf(stderr, "huewave play: %s\n", error.c_str());
            return 2;
        }
        if (!engine::render::Device::Get())
            std::fprintf(stderr, "huewave play: no device to draw on; no screenshots will be written\n");
    }
    if (!windowed && o.frames == 0 && o.levels == 0)
        std::fprintf(
            stderr,
            "huewave play: running headless without a frame limit; stop with Ctrl-C or pass --frames N\n");

    {
        std::string error;
        const float step = windowed && o.fixedDt <= 0 ? 0.0f : engine::Time::fixedStep();
        if (!app::Recorder::Start({engine::Random::seed(), o.scene, step}, o.record, &error)) {
            std::fprintf(stderr, "huewave play: %s\n", error.c_str());
            return 2;
        }
    }
    if (replay) {
        engine::MainLoop::SetInputScript(replay->script);
        app::Replay::FollowScreen(replay->script);
    }
    if (!o.input.empty()) {
        std::string error;
        auto script = engine::InputScript::Load(o.input, &error);
        if (!script) {
            std::fprintf(stderr, "huewave play: %s\n", error.c_str());
            return 2;
        }
        engine::MainLoop::SetInputScript(std::make_shared<engine::InputScript>(std::move(*script)));
    }
    if (std::string error; !app::StartSound({windowed, o.audioOut, !o.report.empty()}, &error)) {
        std::fprintf(stderr, "huewave play: %s\n", error.c_str());
        return 2;
    }
    if (o.watch) app::AssetWatch::Start();
    // A watched run and a replay in a window keep to the clock from the first frame, before the game
    // sets its own rate (a level opened on its own never does).
    if ((o.watch || (replay && windowed)) && engine::Application::targetFrameRate() <= 0)
        engine::Application::SetTargetFrameRate(60);
    if (!engine::SceneManager::LoadScene(o.scene)) {
        std::fprintf(stderr, "huewave play: cannot start from scene '%s'\n", o.scene.c_str());
        return 1;
    }
    teardown.armed = false;
    // In the browser the loop runs on the page's frames and the run ends in the callback.
    // A watched run keeps to the clock headless too: a file's change lands at a frame of real time.
    return engine::MainLoop::RunThen(o.frames, windowed || o.watch,
                                     [o, windowed](int frames) { return EndPlay(o, frames, windowed); });
}

app::CommandRegistrar s_play([](CLI::App& root) {
    auto o = std::make_shared<PlayOptions>();
    CLI::App* sub = root.add_subcommand("play", "Play the game (headless when there is no display)");
    sub->add_flag("--headless", o->headless, "Run without a window");
    CLI::Option* autoplay = sub->add_flag("--autoplay", o->autoplay, "Let the autoplay bot steer");
    sub->add_flag("--cycle-levels", o->cycleLevels,
                  "With --autoplay: after the last level the bot picks the first from the debug level list")
        ->needs(autoplay);
    sub->add_option("--levels", o->levels, "Stop after this many levels have ended")
        ->check(app::WholeCount("levels"));
    sub->add_option("--frames", o->frames, "Stop after this many frames (0: no limit)")
        ->check(app::WholeCount("frames"));
    sub->add_option("--soak-every", o->soakEvery,
                    "Print memory, GPU object and engine object figures every N levels ended")
        ->check(app::WholeCount("soak-every"));
    sub->add_option("--kill-at-frame", o->killAtFrame,
                    "Testing: the process kills itself (SIGKILL) at this frame, as a crash would")
        ->check(app::WholeCount("kill-at-frame"));
    sub->add_option("--data-dir", o->dataDir, "Persistent data folder (saves, preferences, Debug.log)");
    sub->add_option(
        "--screenshots", o->screenshots,
        "Folder for a PNG at every game-state change (NNN_<scene>_<state>.png) and of the garment at each "
        "level's end (NNN_<scene>_garment.png)");
    sub->add_option("--scene", o->scene, "Scene to start from")->capture_default_str();
    sub->add_option("--fixed-dt", o->fixedDt, "Fixed frame step in seconds (headless default 1/60)")
        ->check(app::Seconds(0.0, 1.0));
    sub->add_option("--input", o->input, "Replay input from a JSON-lines script");
    sub->add_option("--report", o->report, "Write a JSON summary at exit")
        ->check(app::FileInExistingFolder());
    sub->add_option("--audio-out", o->audioOut,
                    "Write the whole run's sound mix to this WAV file (48 kHz, 16-bit stereo)")
        ->check(app::FileInExistingFolder());
    sub->add_option("--size", o->size, "Window or headless frame size in pixels, WxH (default 540x960)")
        ->check(app::FrameSize());
    sub->add_flag("--watch", o->watch,
                  "Take in changed asset files while the game runs (frames keep to the clock, headless too)");
    app::AddRecordingOptions(
        sub, o->seed, o->record, o->replay, o->window,
        {autoplay, sub->get_option("--input"), sub->get_option("--scene"), sub->get_option("--size"),
         sub->get_option("--fixed-dt"), sub->get_option("--levels"), sub->get_option("--cycle-levels"),
         sub->get_option("--kill-at-frame"), sub->get_option("--watch")});
    return [o] {
        // On every way out of the run, before the exit handlers clean the crypto library up.
        struct EndKeyWorker {
            ~EndKeyWorker() { SaveKeyDerivation::End(); }
        } endKeyWorker;
        return Play(*o);
    };
});

}  // namespace
