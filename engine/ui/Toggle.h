#pragma once
// An on/off switch: a click flips `isOn`, shows or hides its check-mark graphic and reports the new
// state to the calls bound in the scene (as their int argument, 0 or 1) and to `onValueChanged`.
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // the check mark
    MulticastDelegate<void(bool)> onValueChanged;
    std::vector<PersistentCall> onValueChangedCalls;

    bool isOn() const { return m_isOn; }
    // Changes the state and notifies when it differs.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void Reflect(FieldVisitor& v) override;

private:
    void UpdateGraphic();
    bool m_isOn = true;
};

}  // namespace engine::ui
