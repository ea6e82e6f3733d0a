#pragma once
// Engine systems that join the frame at a fixed phase (UI events, physics, timelines, tweens,
// animators, rendering). Each registers itself once; the frame loop runs them in phase order.
#include <functional>
#include <string>

namespace engine {

enum class FramePhase {
    Input,    // after input and application events: UI presses and releases become clicks
    Physics,  // after Start: contacts from the current poses
    Animate,  // after routines and delayed calls: timelines, tweens, animators
    Render,   // after LateUpdate: cameras
    Canvas,   // after the cameras: UI canvases
    GUI,      // after OnGUI: immediate labels
    Present,  // swap or keep the frame
    Reset,    // World reset (tests, shutdown): drop per-world state
};

class FrameSystems {
public:
    // Systems of one phase run in registration order.
    static void Register(FramePhase phase, std::string name, std::function<void()> run);
    static void Run(FramePhase phase);
};

}  // namespace engine
