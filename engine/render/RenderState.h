#pragma once
// The device state the render layer shares: the bound target and its viewport, clears, and the
// per-pass fixed-function state (blend, depth, cull). Internal to engine/render.
#include <cstdint>

#include "engine/math/MathTypes.h"

namespace engine {
class RenderTexture;
}

namespace engine::render {

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstColor,
    OneMinusDstColor,
    DstAlpha,
    OneMinusDstAlpha
};
enum class CompareFunc { Always, Less, LessEqual, Equal, GreaterEqual, Greater, Never };
enum class CullMode { Off, Back, Front };

struct PassState {
    bool blend = false;
    BlendFactor srcColor = BlendFactor::One, dstColor = BlendFactor::Zero;
    BlendFactor srcAlpha = BlendFactor::One, dstAlpha = BlendFactor::Zero;
    CompareFunc depthTest = CompareFunc::LessEqual;
    bool depthWrite = true;
    CullMode cull = CullMode::Back;
    bool operator==(const PassState&) const = default;
};

class RenderState {
public:
    // Binds the target's framebuffer (nullptr = screen) with a viewport over all of it.
    static void BindTarget(const RenderTexture* rt);
    // Re-binds the current target and viewport (after a helper bound something else).
    static void RestoreViewport();
    // Viewport in pixels of the current target.
    static void SetViewport(int x, int y, int width, int height);
    static int targetWidth();   // pixels of the bound target
    static int targetHeight();  // pixels of the bound target
    static void ClearTarget(bool depth, bool color, const Color& c, float depthValue);
    // Clears only the given pixels of the bound target (a camera's viewport).
    static void ClearRect(int x, int y, int width, int height, bool depth, bool color, const Color& c);
    // Sets the fixed-function state, skipping what the device already holds from the last Apply.
    static void Apply(const PassState& state);
    // Turns face culling off (immediate quads), through the same cache.
    static void DisableCulling();

    // What the render layer believes the device holds (pass state, program, uniform values) is only
    // trusted until this is called: at every target bind, at clears and when a device is made, so that
    // GL calls from outside the layer between two targets cannot leave it stale.
    static void Invalidate();
    // Grows with each Invalidate; caches kept elsewhere (per program) compare it.
    static std::uint64_t epoch();
};

}  // namespace engine::render
