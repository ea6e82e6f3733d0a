// MainLoop::RunThen in the browser: one frame per animation frame of the page (or, when the page
// asks for its fast mode, one per task, for test runs), then the caller's end of the run. Leaving
// the page ends the run at once, so that the quit saves run while the page can still store them.
#include <emscripten/emscripten.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/platform/MainLoop.h"

namespace engine {

namespace {

struct BrowserRun {
    int maxFrames = 0;
    int frames = 0;
    bool running = false;
    std::function<int(int)> done;
};

BrowserRun& TheRun() {
    static BrowserRun run;
    return run;
}

void EndRun() {
    BrowserRun& run = TheRun();
    if (!run.running) return;
    run.running = false;
    emscripten_cancel_main_loop();
    const int code = run.done ? run.done(run.frames) : 0;
    // The page stores the data folder, shows the report and tells its tests.
    EM_ASM(
        {
            if (Module['huewaveRunEnded']) Module['huewaveRunEnded']($0);
        },
        code);
}

void Frame() {
    BrowserRun& run = TheRun();
    if (Application::quitRequested() || (run.maxFrames > 0 && run.frames >= run.maxFrames)) {
        EndRun();
        return;
    }
    MainLoop::Step();
    ++run.frames;
}

}  // namespace

int MainLoop::RunThen(int maxFrames, bool, std::function<int(int)> done) {
    BrowserRun& run = TheRun();
    run.maxFrames = maxFrames;
    run.frames = 0;
    run.done = std::move(done);
    run.running = true;
    emscripten_set_main_loop(Frame, 0, EM_FALSE);
    if (EM_ASM_INT({ return Module['huewaveFast'] ? 1 : 0; }))
        emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

}  // namespace engine

// The page calls this on pagehide/beforeunload: the run ends as a quit does, saves included.
extern "C" EMSCRIPTEN_KEEPALIVE void huewave_page_leaving() {
    engine::Application::Quit();
    engine::EndRun();
}
