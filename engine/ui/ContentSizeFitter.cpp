/*
 * Sizes a rect, one axis per call, from the minimum or preferred size LayoutUtility reports, and
 * stays registered with LayoutState as a layout driver between OnEnable and OnDisable.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

HUEWAVE_COMPONENT(ContentSizeFitter, "Engine.UI.ContentSizeFitter");

void ContentSizeFitter::SetLayout(int axis) {
    RectTransform* rt = RectOf(transform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis keeps the size it has, and an object without a rect is left alone.
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

void ContentSizeFitter::OnEnable() {
    LayoutState::AddDriver(this);
}

void ContentSizeFitter::OnDisable() {
    LayoutState::RemoveDriver(this);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

}  // namespace engine::ui
