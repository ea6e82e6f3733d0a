/*
 * Keeps the list of enabled canvases and fits each root canvas to the screen. OnEnable enters a
 * canvas in the shared list, gives it a running number and sizes it; OnDisable takes it out again,
 * and both mark the layout dirty. RootCanvases filters and sorts that list for its callers. Scale
 * is decided by the root alone, and nested canvases ask it for theirs.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

HUEWAVE_COMPONENT(Canvas, "Engine.UI.Canvas");

namespace {
// Refs, so a canvas torn down without its disable hook can never be walked.
std::vector<Ref<Canvas>>& Enabled() {
    // A function-local static is built on first use, so the list does not depend on the order in
    // which source files initialise.
    static std::vector<Ref<Canvas>> s_enabled;
    return s_enabled;
}
// Not reset with the list, since only the order of the numbers matters.
long s_enableCounter = 0;

struct CanvasReset {
    CanvasReset() {
        FrameSystems::Register(FrameOrder::kResetCanvases, "ui.canvases", [] { Enabled().clear(); });
    }
} s_canvasReset;
}  // namespace

Canvas* CanvasOf(const Transform* t) {
    for (; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

// A nested canvas returns its root's factor. The root has no canvas above it, so the recursion
// ends after one step.
float Canvas::scaleFactor() const {
    if (!isRootCanvas()) {
        const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
        return root && root != this ? root->scaleFactor() : 1.0f;
    }
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Covers the unset reference of 0 x 0 and a screen without size, before either is used in a
    // division or a logarithm.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
    const float sx = w / referenceResolution.x, sy = h / referenceResolution.y;
    float s = 1;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            s = std::min(sx, sy);
            break;
        case ScreenMatchMode::Shrink:
            s = std::max(sx, sy);
            break;
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
            // Blending logarithms treats halving and doubling evenly: with sx 0.5, sy 2 and match
            // 0.5 the result is 1, where a plain average would give 1.25.
            s = std::exp2(std::log2(sx) + (std::log2(sy) - std::log2(sx)) * match);
            break;
        }
    }
    // Callers divide by the factor, so it must be finite and above 0.
    return std::isfinite(s) && s > 0 ? s : 1.0f;
}

RectTransform* Canvas::rectTransform() const {
    return RectOf(transform());
}

bool Canvas::isRootCanvas() const {
    const Transform* p = transform()->parent();
    return !p || !CanvasOf(p);
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Goes on to the top instead of stopping at the first canvas, so the highest one wins.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::FitToScreen() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    const float s = scaleFactor();
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    // One canvas unit is `s` pixels, and the world below a screen canvas is screen pixels.
    rt->SetLocalRotation(Quaternion(1, 0, 0, 0));
    rt->SetLocalScale(Vector3(s, s, 1));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0.5f, 0.5f});
    // At 1920 pixels and a factor of 1.5 the rect is 1280 units wide, which the scale brings back
    // to 1920 pixels.
    rt->SetSizeDelta(screen / s);
    rt->SetAnchoredPosition(screen * 0.5f);
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (const Ref<Canvas>& r : Enabled())
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Equal sorting orders fall back to the enable number, so a canvas that is enabled again
        // moves in front of its equals.
        return a->m_enableOrder < b->m_enableOrder;
    });
    return out;
}

void Canvas::OnEnable() {
    // Text may show soon (often on the next scene's canvases, frames later): the fonts start reading
    // off the main thread now, so that the frame that first lays text out finds them read.
    Font::ReadDefaultAhead();
    m_enableOrder = ++s_enableCounter;
    auto& list = Enabled();
    // The search keeps a canvas from being listed, and so returned, twice.
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(Ref<Canvas>(this));
    FitToScreen();
    LayoutState::MarkDirty();
}

void Canvas::OnDisable() {
    auto& list = Enabled();
    // Also sweeps out references whose canvas is gone.
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const Ref<Canvas>& r) { return !r || r == this; }),
        list.end());
    // The draw list holds raw pointers to graphics and rects, so it is not kept while the canvas
    // is disabled.
    m_drawList.clear();
    LayoutState::MarkDirty();
}

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("worldCamera", worldCamera);
    v.Field("sortingOrder", sortingOrder);
    v.Field("referenceResolution", referenceResolution);
    v.Field("screenMatchMode", screenMatchMode);
    v.Field("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace engine::ui
