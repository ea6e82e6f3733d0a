#pragma once
// Engine systems that join the frame at a fixed phase (UI events, physics, timelines, tweens,
// animators, rendering). Each registers itself once at the slot FrameOrder.h names for it; the
// frame loop runs the phases in order and the systems of one phase by their slot's order.
#include <functional>
#include <string>
#include <vector>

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

// A place in the frame: the phase and the rank within it (lower runs first).
struct FrameSlot {
    FramePhase phase;
    int order;
    friend constexpr bool operator==(const FrameSlot&, const FrameSlot&) = default;
};

class FrameSystems {
public:
    // Adds `run` at `slot`. A slot another system holds is refused (false, a line on stderr): two
    // systems of one order would run in static-initialisation order, which the linker decides.
    static bool Register(FrameSlot slot, std::string name, std::function<void()> run);
    static void Run(FramePhase phase);
    // The names registered in `phase`, in the order they run.
    static std::vector<std::string> Names(FramePhase phase);
};

}  // namespace engine
