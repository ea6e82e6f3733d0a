/*
 * Finds the graphics under a point by walking each root canvas in hierarchy order, narrowing a
 * clip rect on the way down. ClipsChildren decides what clips for both this walk and the upward
 * one in ClipRectAbove, so the two agree. RaycastAll reverses the hits to put the topmost first,
 * and RaycastTop takes the first of them.
 */
#include "engine/ui/UIRaycast.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {

bool ClipsChildren(const Transform* t) {
    if (!t || !RectOf(t)) return false;
    // A scroll area with a viewport clips at that viewport and not at its own object.
    auto clipsFor = [t](const ScrollRect* s) {
        if (!s->isActiveAndEnabled()) return false;
        const RectTransform* view = s->viewport.get();
        return view ? view == t : s->transform() == t;
    };
    for (const auto& c : t->gameObject()->components()) {
        if (const auto* m = dynamic_cast<const RectMask2D*>(c.get()); m && m->isActiveAndEnabled())
            return true;
        if (const auto* s = dynamic_cast<const ScrollRect*>(c.get()); s && clipsFor(s)) return true;
    }
    // A viewport carries no mark of its own, so it is recognized from the scroll area on its
    // direct parent; one nested deeper is not found.
    if (const Transform* p = t->parent())
        for (const auto& c : p->gameObject()->components())
            if (const auto* s = dynamic_cast<const ScrollRect*>(c.get()); s && clipsFor(s)) return true;
    return false;
}

std::optional<Rect> ClipRectAbove(const Transform* t) {
    std::optional<Rect> clip;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) {
        if (!ClipsChildren(p)) continue;
        // RectOf cannot be null here, since ClipsChildren is false for an object without a rect.
        const Rect r = RectOf(p)->ScreenRect();
        clip = clip ? Rect::Intersect(*clip, r) : r;
    }
    return clip;
}

namespace {

void Walk(Transform* t, Canvas* canvas, const Vector2& p, const std::optional<Rect>& clip,
          std::vector<RaycastResult>& hits) {
    // An inactive object ends the walk for its whole subtree.
    if (!t->gameObject()->activeInHierarchy()) return;
    std::optional<Rect> inner = clip;
    if (ClipsChildren(t)) {
        const Rect r = RectOf(t)->ScreenRect();
        inner = inner ? Rect::Intersect(*inner, r) : r;
    }
    // `inner` already includes this object's own rect, so a clipping object's graphics are held to
    // it too. Being outside skips only these graphics; the children are still walked.
    const bool inside = !inner || inner->Contains(p);
    if (inside)
        for (const auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Raycast(p)) hits.push_back({g, canvas});
    // Nothing below an empty clip can be hit.
    if (inner && inner->width <= 0 && inner->height <= 0) return;
    for (Transform* c : t->children())
        Walk(c, canvas, p, inner, hits);
}

}  // namespace

std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint) {
    std::vector<RaycastResult> hits;
    for (Canvas* c : Canvas::RootCanvases())
        Walk(c->transform(), c, screenPoint, std::nullopt, hits);
    // Drawn last is on top: later canvases, and later in a canvas's hierarchy.
    return {hits.rbegin(), hits.rend()};
}

Graphic* RaycastTop(const Vector2& screenPoint) {
    const auto hits = RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front().graphic;
}

}  // namespace engine::ui
