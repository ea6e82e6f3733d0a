#pragma once
// Test fixture: a fresh world per test with a fixed 1/60 s step, a temporary persistent data folder,
// an empty active scene "Test" and injected input. Step(n) runs n frames through the real loop.
// Worlds that draw ask for the offscreen GPU device (made once per process, kept for later tests);
// where none can be made they warn once and run on without drawing.
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Scene;
}

namespace engine::testing {

class HeadlessWorld {
public:
    struct Options {
        float fixedStep = 1.0f / 60.0f;  // seconds
        bool quietConsole = false;
        bool createScene = true;
        bool device = false;  // make the offscreen GPU device when one can be made
    };
    HeadlessWorld();
    explicit HeadlessWorld(Options options);
    ~HeadlessWorld();
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

    void Step(int frames = 1);
    // Steps until `pred` holds or `maxFrames` ran; true when it held.
    template <class P>
    bool StepUntil(P pred, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    Scene* scene() const { return m_scene; }
    // True when a GPU device is live (frames draw).
    static bool hasDevice();
    // Makes the offscreen device (surfaceless EGL) of w x h pixels unless one is live. False with the
    // reason when none can be made; the first failure of the process logs one warning and later
    // calls fail at once.
    static bool EnsureDevice(int width, int height, std::string* error = nullptr);
    SceneObject* Create(const std::string& name) { return World::Get().CreateObject(name); }
    const std::string& dataPath() const { return m_dataPath; }

    // Input for the next frame (screen pixels, origin bottom-left).
    void Down(Vector2 px);
    void Move(Vector2 px);
    void Up(Vector2 px);
    void Key(const std::string& name);
    void Pause(bool paused);
    void Focus(bool focused);
    // Ends the run as the game does: OnApplicationQuit to every live behaviour.
    void Quit();

private:
    Scene* m_scene = nullptr;
    std::string m_dataPath;
};

}  // namespace engine::testing
