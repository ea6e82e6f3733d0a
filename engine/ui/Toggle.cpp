/*
 * Flips and stores the on/off state and mirrors it in the graphic's alpha. Clicks and outside
 * setters meet in SetIsOn, which passes only real changes on to the listeners; enabling and field
 * reflection refresh the graphic without notifying.
 */
#include "engine/ui/Toggle.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

HUEWAVE_COMPONENT(Toggle, "Engine.UI.Toggle");

void Toggle::SetIsOn(bool on) {
    if (on == m_isOn) return;
    // State and graphic change before the calls run, so a handler that reads isOn() sees the new
    // value.
    SetIsOnWithoutNotify(on);
    InvokePersistentCalls(onValueChangedCalls, "Toggle '" + gameObject()->name() + "'", on ? 1 : 0);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    m_isOn = on;
    UpdateGraphic();
}

void Toggle::UpdateGraphic() {
    if (Graphic* g = graphic.get()) g->SetAlphaMultiplier(m_isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (s_onClicked) s_onClicked();
    SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    UpdateGraphic();
}

void Toggle::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("graphic", graphic);
    v.Field("isOn", m_isOn);
    v.Field("onValueChanged", onValueChangedCalls);
    UpdateGraphic();
}

}  // namespace engine::ui
