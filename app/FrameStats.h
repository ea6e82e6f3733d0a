#pragma once
// Per-frame costs of a play run, for the report: main-thread milliseconds from the start of a frame's
// input phase to the end of its present phase (pacing sleeps excluded), and draw calls per frame.
#include <vector>

namespace app {

class FrameStats {
public:
    // Starts measuring (once per process).
    static void Start();
    // Milliseconds at the given quantile (0..1) of the frames measured; 0 when none were.
    static double FrameMs(double quantile);
    // The longest frame measured, milliseconds; 0 when none was.
    static double MaxFrameMs();
    // Median draw calls per frame; 0 when no frame was measured.
    static long MedianDrawCalls();
};

}  // namespace app
