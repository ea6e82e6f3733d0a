#pragma once
// The frame loop shared by the window, headless runs and tests. See MainLoop.cpp for the order of
// one frame.
#include <functional>
#include <memory>

namespace engine {

class InputScript;

class MainLoop {
public:
    // Runs one frame of `realSeconds` (the fixed step when 0 and Time::fixedStep() is set; else measured).
    static void Step(float realSeconds = 0.0f);
    // Runs frames until Application::Quit, `maxFrames` (0 = no limit) or the window closes; returns
    // the number of frames run. With `paced`, frames are spaced to Application::targetFrameRate
    // (window runs only). The caller ends the run with Shutdown.
    static int Run(int maxFrames, bool paced);
    // Run, then `done` with the number of frames run; returns what `done` returns. In the browser the
    // page's animation frames drive the frames: this returns 0 at once, and `done` runs after the last
    // frame (or when the page is left).
    static int RunThen(int maxFrames, bool paced, std::function<int(int frames)> done);
    // OnApplicationQuit to every live behaviour, once; stored preferences are saved.
    static void Shutdown();
    // Replays injected input from a script (headless runs).
    static void SetInputScript(std::shared_ptr<InputScript> script);
    static void Reset();
};

}  // namespace engine
