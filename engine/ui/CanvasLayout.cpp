/*
 * Gathers a canvas's rects, fitters, layout groups and draw ops in one tree walk, then sizes and
 * places the rects from those lists. The walk writes straight into the canvas's own draw list,
 * which DrawCanvas later replays without searching the tree. LayoutAllCanvases gates the work on
 * LayoutState and marks it laid once the root canvases are done.
 */
#include "engine/ui/CanvasLayout.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

// One walk of a canvas: its active rects (parents first), their fitters and groups, and its draw list.
struct Walk {
    std::vector<RectTransform*> rects;
    std::vector<ContentSizeFitter*> fitters;   // in rect order
    std::vector<VerticalLayoutGroup*> groups;  // in rect order
    std::vector<CanvasDrawOp>* draw = nullptr;

    void Collect(Transform* t) {
        SceneObject* o = t->gameObject();
        // An inactive object ends the walk here, so its whole subtree gets neither layout nor draw
        // ops.
        if (!o->activeInHierarchy()) return;
        RectTransform* rt = RectOf(t);
        if (rt) rects.push_back(rt);
        for (const auto& c : o->components()) {
            Component* raw = c.get();
            if (auto* f = dynamic_cast<ContentSizeFitter*>(raw)) fitters.push_back(f);
            if (auto* g = dynamic_cast<VerticalLayoutGroup*>(raw)) groups.push_back(g);
        }
        const bool clip = ClipsChildren(t);
        // Pushed before the object's own graphics, so the clip covers them as well as the
        // children. The pop after the children keeps the pairs nested.
        if (clip) draw->push_back({CanvasDrawOp::PushClip, nullptr, rt});
        for (const auto& c : o->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) draw->push_back({CanvasDrawOp::Draw, g, nullptr});
        for (Transform* child : t->children())
            Collect(child);
        if (clip) draw->push_back({CanvasDrawOp::PopClip, nullptr, nullptr});
    }
};

}  // namespace

void LayoutCanvas(Canvas& canvas) {
    canvas.FitToScreen();
    Walk walk;
    walk.draw = &canvas.m_drawList;
    walk.draw->clear();
    walk.Collect(canvas.transform());
    // Outside moves (a script setting a local position) become anchored positions first.
    for (RectTransform* rt : walk.rects)
        rt->Refresh();
    for (int axis = 0; axis < 2; ++axis) {
        // Parents were collected first, so going backwards sizes an inner fitter before an outer
        // one measures it.
        for (auto it = walk.fitters.rbegin(); it != walk.fitters.rend(); ++it)
            if ((*it)->isActiveAndEnabled()) (*it)->SetLayout(axis);
        for (VerticalLayoutGroup* g : walk.groups)
            if (g->isActiveAndEnabled()) g->SetLayout(axis);
    }
    // Parents come first here too, so a child is placed against a rect that is already up to date.
    for (RectTransform* rt : walk.rects)
        rt->Refresh();
}

void LayoutAllCanvases() {
    if (!LayoutState::NeedsLayout()) return;
    for (Canvas* c : Canvas::RootCanvases())
        LayoutCanvas(*c);
    LayoutState::Laid();
}

}  // namespace engine::ui
