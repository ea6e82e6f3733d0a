// The play report's `ui`: every control a player could press at exit (buttons, toggles, sliders and
// input fields that are active and interactable, and that a press at their centre reaches, so not
// under a modal backdrop), with its rect in screen pixels, origin bottom-left as input scripts use,
// so tests and outside tools can check the layout without reading pixels. A control inside a scroll
// view's mask is cut to what the mask shows (and marked "clipped"), and left out when it shows none.
#include <algorithm>
#include <optional>
#include <vector>

#include "app/Report.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIRaycast.h"

namespace {

bool Intersect(engine::Rect& r, const engine::Rect& clip) {
    const float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
    const float x1 = std::min(r.x + r.width, clip.x + clip.width);
    const float y1 = std::min(r.y + r.height, clip.y + clip.height);
    if (x1 <= x0 || y1 <= y0) return false;
    r = engine::Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
}

// A press at the control's centre reaches it (not a modal backdrop or a card drawn over it).
bool Reachable(const engine::Transform* control, const engine::Rect& r) {
    const engine::ui::Graphic* top = engine::ui::RaycastTop(r.center());
    for (const engine::Transform* t = top ? top->transform() : nullptr; t; t = t->parent())
        if (t == control) return true;
    return false;
}

void Collect(engine::Transform* t, nlohmann::ordered_json& out) {
    if (!t->gameObject()->activeInHierarchy()) return;
    for (const auto& c : t->gameObject()->components()) {
        const auto* control = dynamic_cast<const engine::ui::Selectable*>(c.get());
        const engine::ui::RectTransform* rt = engine::ui::RectOf(t);
        if (!control || !control->IsInteractable() || !rt) continue;
        engine::Rect r = rt->ScreenRect();
        const std::optional<engine::Rect> clip = engine::ui::ClipRectAbove(t);
        const engine::Rect whole = r;
        if ((!clip || Intersect(r, *clip)) && Reachable(t, r)) {
            nlohmann::ordered_json entry{{"name", t->gameObject()->name()},
                                         {"rect", {r.x, r.y, r.width, r.height}}};
            if (r != whole) entry["clipped"] = true;  // partly scrolled out of its view
            out.push_back(entry);
        }
        break;  // one entry per object
    }
    for (engine::Transform* child : t->children())
        Collect(child, out);
}

app::ReportRegistrar s_uiReport([](nlohmann::ordered_json& r) {
    engine::ui::LayoutAllCanvases();
    nlohmann::ordered_json controls = nlohmann::ordered_json::array();
    for (engine::ui::Canvas* canvas : engine::ui::Canvas::RootCanvases())
        Collect(canvas->transform(), controls);
    r["ui"] = controls;
});

}  // namespace
