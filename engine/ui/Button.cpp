/*
 * Sends pointer clicks and direct Press calls through one interactable check, then runs the
 * handlers in a fixed order.
 */
#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

namespace engine::ui {

HUEWAVE_COMPONENT(Button, "Engine.UI.Button");

void Button::Press() {
    if (!IsInteractable()) return;
    // Runs before this button's own handlers, and only when set.
    if (s_onClicked) s_onClicked();
    InvokePersistentCalls(onClickCalls, "Button '" + gameObject()->name() + "'");
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("onClick", onClickCalls);
}

}  // namespace engine::ui
