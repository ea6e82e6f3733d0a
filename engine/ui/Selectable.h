#pragma once
// Base of the interactive widgets (button, toggle, slider, input field): the interactable switch, the
// target graphic tinted by state (normal, pressed, disabled) and selection by the event system when
// pressed. Widgets add their own reaction to the pointer.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    void Reflect(FieldVisitor& v);
};

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State { Normal, Pressed, Disabled };

    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // Runs after any button or toggle took a click (the game's tap sound); none by default.
    static inline void (*s_onClicked)() = nullptr;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Interactable, enabled and active.
    bool IsInteractable() const;
    State state() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

protected:
    void UpdateVisual();
    bool m_pressed = false;

private:
    bool m_interactable = true;
};

}  // namespace engine::ui
