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
    // Systems of one phase run by `order` (lower first), then in registration order. Libraries
    // register from static initialisers, whose order is not fixed: a system that must run before
    // or after another of its phase (timelines, tweens, animators) says so with `order`.
    static void Register(FramePhase phase, std::string name, std::function<void()> run, int order = 0);
    static void Run(FramePhase phase);
};

}  // namespace engine
