#pragma once
// 2D drawing in screen pixels (origin bottom-left) for the UI canvases and immediate labels, called
// during FramePhase::Canvas and FramePhase::GUI into the current target. Alpha-blended, no depth.
// Without a device every call is a no-op, so UI code runs the same headless.
#include <functional>

#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"

namespace engine {
class Texture;
}

namespace engine::render {

class Draw2D {
public:
    // One quad covering `pixels`, sampling `tex` over `uv` (texture coordinates, (0, 0) bottom-left),
    // multiplied by `color`. nullptr draws plain colour.
    static void Quad(const Texture* tex, const Rect& pixels, const Rect& uv, const Color& color);
    static void Quad(const Texture* tex, const Rect& pixels, const Color& color) {
        Quad(tex, pixels, Rect(0, 0, 1, 1), color);
    }
    // Limits drawing to `pixels` intersected with the current clip, until the matching PopClip.
    static void PushClip(const Rect& pixels);
    static void PopClip();
    // The current clip rectangle, or the whole target when none is pushed.
    static Rect CurrentClip();

    // Size in pixels of the target 2D drawing goes to (the screen).
    static int targetWidth();
    static int targetHeight();

    // Sends queued quads to the device (the frame loop calls it at the end of the canvas phases).
    static void Flush();
    // Quads drawn since the last reset (benchmarks and tests).
    static long quadCount();
    // Draw calls the batches have issued (tests: quads of a few textures in a row share one).
    static long drawCount();
    // Sees every quad queued while a device exists, with the clip it is drawn under (benchmarks that
    // draw the same UI by hand record it this way). An empty function stops it.
    using QuadObserver = std::function<void(const Texture* tex, const Rect& pixels, const Rect& uv,
                                            const Color& color, const Rect& clip)>;
    static void SetQuadObserver(QuadObserver observer);
};

}  // namespace engine::render
