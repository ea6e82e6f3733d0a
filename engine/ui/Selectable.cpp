/*
 * Tracks whether a widget is pressed and tints its target graphic to match. The pointer, enable
 * and interactable handlers change the flags and then call UpdateVisual, which derives the state
 * afresh. Derived widgets that override these handlers need to call the base versions to keep the
 * press and the tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void ColorBlock::Reflect(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
}

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    // A press does not survive switching off, so the widget does not come back looking pressed.
    if (!on) m_pressed = false;
    UpdateVisual();
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled();
}

Selectable::State Selectable::state() const {
    // Disabled wins over a press still held.
    if (!IsInteractable()) return State::Disabled;
    return m_pressed ? State::Pressed : State::Normal;
}

void Selectable::UpdateVisual() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (state()) {
        case State::Normal:
            c = colors.normalColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    const float m = colors.colorMultiplier;
    // The multiplier scales alpha too, so values below 1 also make the graphic more transparent.
    g->SetTint(Color(c.r * m, c.g * m, c.b * m, c.a * m));
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    m_pressed = true;
    // Without an event system the press still counts, only nothing is selected.
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    UpdateVisual();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when the widget is not interactable, so a release cannot leave it stuck.
    m_pressed = false;
    UpdateVisual();
}

void Selectable::OnEnable() {
    UpdateVisual();
}

void Selectable::OnDisable() {
    m_pressed = false;
    UpdateVisual();
}

void Selectable::Reflect(FieldVisitor& v) {
    // Written straight to the field with no new tint; OnEnable applies it.
    v.Field("interactable", m_interactable);
    v.Field("targetGraphic", targetGraphic);
    v.Field("colors", colors);
}

}  // namespace engine::ui
