/*
 * Shared behaviour of drawable UI components: it finds the rect and canvas through the transform,
 * mixes the final colour, answers hit tests, and marks the layout dirty whenever a graphic is
 * enabled or disabled.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/LayoutState.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* Graphic::rectTransform() const {
    return RectOf(transform());
}
Canvas* Graphic::canvas() const {
    return CanvasOf(transform());
}

Color Graphic::drawColor() const {
    // Channels multiply, so an alpha of 0.5, a tint alpha of 0.5 and a multiplier of 1 draw at
    // 0.25.
    return {color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a * m_alpha};
}

bool Graphic::Raycast(const Vector2& screenPoint) const {
    if (!raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::OnEnable() {
    LayoutState::MarkDirty();
}
void Graphic::OnDisable() {
    LayoutState::MarkDirty();
}

void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
