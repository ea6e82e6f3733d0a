#pragma once
// Tells the UI passes whether anything their results depend on changed since the last layout, so an
// idle UI is neither laid out nor walked again each frame: rect values and outside moves, hierarchy
// and activation (both counted by Transform), UI components coming and going, texts and sprites, the
// screen size, canvas settings, and the inputs of the size drivers (fitters and layout groups).
#include <cstdint>

namespace engine {
class Behaviour;
}

namespace engine::ui {

class LayoutState {
public:
    // Something the layout or the canvases' cached lists depend on changed.
    static void MarkDirty();
    // True when the canvases must be laid out again (and their caches rebuilt) before use.
    static bool NeedsLayout();
    // The layout just ran: what it saw is the new baseline.
    static void Laid();
    // Grows with every layout; caches built by a layout keep the generation they were built in.
    static std::uint64_t generation();

    // Fitters and layout groups, whose public settings and measured children are compared each frame.
    static void AddDriver(Behaviour* driver);
    static void RemoveDriver(Behaviour* driver);
};

}  // namespace engine::ui
