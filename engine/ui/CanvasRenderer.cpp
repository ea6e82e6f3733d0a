/*
 * Hooks canvas drawing into the frame and replays each canvas's draw list as graphic and clip
 * calls. DrawAllCanvases lays out, stops without a device, then draws back to front and flushes
 * once after the last canvas.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/FrameOrder.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Device.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycast.h"

namespace engine::ui {

namespace {

struct CanvasPhase {
    CanvasPhase() {
        FrameSystems::Register(FrameOrder::kCanvases, "ui.canvases", [] { DrawAllCanvases(); });
    }
} s_canvasPhase;

}  // namespace

void DrawCanvas(Canvas& canvas) {
    // Needed when a caller draws one canvas directly: a pending change must rebuild the draw list
    // before the loop reads it.
    LayoutAllCanvases();
    DrawContext ctx;
    ctx.canvas = &canvas;
    for (const CanvasDrawOp& op : canvas.m_drawList) {
        switch (op.kind) {
            case CanvasDrawOp::Draw:
                // The layout walk lists graphics whether or not they are enabled, so the test is
                // made here.
                if (op.graphic->isActiveAndEnabled()) op.graphic->Draw(ctx);
                break;
            case CanvasDrawOp::PushClip:
                render::Draw2D::PushClip(op.clip->ScreenRect());
                break;
            case CanvasDrawOp::PopClip:
                render::Draw2D::PopClip();
                break;
        }
    }
}

void DrawAllCanvases() {
    LayoutAllCanvases();
    // Without a device nothing shows: spare headless runs the glyph rasterizing.
    if (!render::Device::Get()) return;
    for (Canvas* c : Canvas::RootCanvases())
        DrawCanvas(*c);
    render::Draw2D::Flush();
}

}  // namespace engine::ui
