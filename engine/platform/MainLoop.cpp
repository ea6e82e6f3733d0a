#include "engine/platform/MainLoop.h"

#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WorldInternal.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/HeapTrim.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/WriteQueue.h"

namespace engine {

namespace {
std::shared_ptr<InputScript> g_script;
bool g_shutDown = false;
std::chrono::steady_clock::time_point g_lastFrame;
bool g_haveLastFrame = false;

float MeasureFrame() {
    const auto now = std::chrono::steady_clock::now();
    float dt = g_haveLastFrame ? std::chrono::duration<float>(now - g_lastFrame).count() : 1.0f / 60.0f;
    g_lastFrame = now;
    g_haveLastFrame = true;
    // A long stall (debugger, window drag) must not turn into one giant game step.
    return dt > 0.1f ? 0.1f : dt;
}
}  // namespace

void MainLoop::SetInputScript(std::shared_ptr<InputScript> script) {
    g_script = std::move(script);
}

void MainLoop::Step(float realSeconds) {
    // A script's own steps (a recording's) come first: the frame is played with the step it had.
    if (realSeconds <= 0 && g_script) realSeconds = g_script->StepAt(Time::frameCount() + 1);
    if (realSeconds <= 0) realSeconds = Time::fixedStep() > 0 ? Time::fixedStep() : MeasureFrame();

    // One frame, always in this order:
    // 1. advance the scaled and real clocks;
    Time::Advance(realSeconds);
    // 2. poll input (window events or the injected script) and application events; then the UI
    //    event system turns this frame's presses and releases into clicks;
    if (g_script) g_script->Apply(Time::frameCount());
    Input::BeginFrame();
    for (const AppEvent& e : Application::TakePendingEvents())
        WorldInternal::BroadcastAppEvent(e);
    FrameSystems::Run(FramePhase::Input);
    // 3. step asynchronous scene operations;
    SceneManager::Step();
    // 4. Start of components that became live;
    WorldInternal::RunStarts();
    // 5. physics contacts from the current poses: trigger enter/exit, collision enter;
    FrameSystems::Run(FramePhase::Physics);
    // 6. Update;
    WorldInternal::RunUpdates();
    // 7. routines waiting for the next frame, a condition or seconds; due delayed calls;
    WorldInternal::ResumeRoutines(false);
    WorldInternal::RunInvokes();
    // 8. timelines, tweens, animators;
    FrameSystems::Run(FramePhase::Animate);
    // 9. LateUpdate (the camera rig follows here);
    WorldInternal::RunLateUpdates();
    // 10. render cameras, then UI canvases, then OnGUI labels; present or keep the frame;
    FrameSystems::Run(FramePhase::Render);
    FrameSystems::Run(FramePhase::Canvas);
    WorldInternal::RunOnGUI();
    FrameSystems::Run(FramePhase::GUI);
    FrameSystems::Run(FramePhase::Present);
    // 11. routines waiting for the end of the frame; deferred destroys; results of ended file writes;
    //     after a scene change, the freed heap goes back to the system.
    WorldInternal::ResumeRoutines(true);
    WorldInternal::FlushDestroys();
    WriteQueue::DeliverFinished();
    HeapTrim::AfterFrame();
}

int MainLoop::Run(int maxFrames, bool paced) {
    int frames = 0;
    auto next = std::chrono::steady_clock::now();
    while (!Application::quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
        Step();
        ++frames;
        if (paced && Application::targetFrameRate() > 0) {
            next += std::chrono::microseconds(1000000 / Application::targetFrameRate());
            const auto now = std::chrono::steady_clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;
        }
    }
    return frames;
}

#ifndef __EMSCRIPTEN__
int MainLoop::RunThen(int maxFrames, bool paced, std::function<int(int)> done) {
    return done(Run(maxFrames, paced));
}
#endif

void MainLoop::Shutdown() {
    if (g_shutDown) return;
    g_shutDown = true;
    WorldInternal::BroadcastQuit();
    Prefs::Save();
    // The quit saves are on the writer thread: nothing ends before they are on the disk.
    WriteQueue::Flush();
    // A scene read ahead of its load may still run; the caches it fills go at exit.
    SceneManager::WaitForReads();
}

void MainLoop::Reset() {
    g_script.reset();
    g_shutDown = false;
    g_haveLastFrame = false;
}

}  // namespace engine
