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

void DrawTree(Transform* t, const DrawContext& ctx) {
    if (!t->gameObject()->activeInHierarchy()) return;
    const bool clip = ClipsChildren(t);
    if (clip) render::Draw2D::PushClip(RectOf(t)->ScreenRect());
    for (Graphic* g : t->gameObject()->GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) g->Draw(ctx);
    for (Transform* c : t->children())
        DrawTree(c, ctx);
    if (clip) render::Draw2D::PopClip();
}

struct CanvasPhase {
    CanvasPhase() {
        FrameSystems::Register(FrameOrder::kCanvases, "ui.canvases", [] { DrawAllCanvases(); });
    }
} s_canvasPhase;

}  // namespace

void DrawCanvas(Canvas& canvas) {
    DrawContext ctx;
    ctx.canvas = &canvas;
    DrawTree(canvas.transform(), ctx);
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
