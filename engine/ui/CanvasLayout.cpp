#include "engine/ui/CanvasLayout.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

namespace {

// Active rects below `t` (itself included), parents before children.
void Collect(Transform* t, std::vector<RectTransform*>& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (RectTransform* rt = RectOf(t)) out.push_back(rt);
    for (Transform* c : t->children())
        Collect(c, out);
}

}  // namespace

void LayoutCanvas(Canvas& canvas) {
    canvas.FitToScreen();
    std::vector<RectTransform*> rects;
    Collect(canvas.transform(), rects);
    // Outside moves (a script setting a local position) become anchored positions first.
    for (RectTransform* rt : rects)
        rt->Refresh();
    for (int axis = 0; axis < 2; ++axis) {
        for (auto it = rects.rbegin(); it != rects.rend(); ++it)
            for (ContentSizeFitter* f : (*it)->gameObject()->GetComponents<ContentSizeFitter>())
                if (f->isActiveAndEnabled()) f->SetLayout(axis);
        for (RectTransform* rt : rects)
            for (VerticalLayoutGroup* g : rt->gameObject()->GetComponents<VerticalLayoutGroup>())
                if (g->isActiveAndEnabled()) g->SetLayout(axis);
    }
    for (RectTransform* rt : rects)
        rt->Refresh();
}

void LayoutAllCanvases() {
    for (Canvas* c : Canvas::RootCanvases())
        LayoutCanvas(*c);
}

}  // namespace engine::ui
