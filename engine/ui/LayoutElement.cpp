/*
 * Combines the sizes that an object's components report into one min, preferred or flexible value
 * per axis. Each query runs the same component scan with a different getter and falls back to 0
 * when nobody has an opinion. The LayoutElement component takes part like other reporters, but its
 * higher priority lets authored values override theirs.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>
#include <functional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

HUEWAVE_COMPONENT(LayoutElement, "Engine.UI.LayoutElement");

void LayoutElement::OnEnable() {
    LayoutState::MarkDirty();
}
void LayoutElement::OnDisable() {
    LayoutState::MarkDirty();
}

void LayoutElement::Reflect(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
}

namespace {

// Highest priority wins and ties take the larger value. If an Image reports a preferred width of
// 64 at priority 0 and a LayoutElement reports 40 at priority 1, the result is 40; if the
// LayoutElement is left at -1, it is 64.
float Property(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& get,
               float fallback) {
    if (!rect) return fallback;
    int bestPriority = -1000000;
    float best = fallback;
    for (const auto& c : rect->gameObject()->components()) {
        const auto* e = dynamic_cast<const ILayoutElement*>(c.get());
        if (!e) continue;
        // Disabled behaviours have no say, though they stay in the component list.
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->isActiveAndEnabled()) continue;
        const float value = get(*e);
        // Written as a negation so that NaN is rejected along with negative values.
        if (!(value >= 0)) continue;
        const int priority = e->layoutPriority();
        if (priority > bestPriority) {
            bestPriority = priority;
            best = value;
        } else if (priority == bestPriority) {
            best = std::max(best, value);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return Property(
        rect, [axis](const ILayoutElement& e) { return e.minSize(axis); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // A min of 50 with a preferred size of 30 yields 50.
    return std::max(GetMinSize(rect, axis),
                    Property(
                        rect, [axis](const ILayoutElement& e) { return e.preferredSize(axis); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Property(
        rect, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); }, 0);
}

bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    // A missing rect counts as ignored, so callers can skip it without a check of their own.
    if (!rect) return true;
    for (const LayoutElement* e : rect->gameObject()->GetComponents<LayoutElement>())
        if (e->isActiveAndEnabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace engine::ui
