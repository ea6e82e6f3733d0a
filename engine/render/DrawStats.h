#pragma once
// A running count of the draw calls issued on the device (meshes, UI batches, immediate quads), for
// the play report's per-frame figure and benchmarks. Main thread only, like all drawing.
namespace engine::render {

class DrawStats {
public:
    static void Count() { ++s_drawCalls; }
    // Draw calls since the process started.
    static long total() { return s_drawCalls; }

private:
    static inline long s_drawCalls = 0;
};

}  // namespace engine::render
