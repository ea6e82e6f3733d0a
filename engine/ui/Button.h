#pragma once
// A UI button: a press and release over it (the event system's click) runs the calls bound in the
// scene, then `onClick`. Not interactable, it still takes the click from what lies below but does
// nothing. Panels add their handlers with onClick.Add(Delegate::Bind(this, &Panel::Method)).
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
public:
    MulticastDelegate<void()> onClick;
    // Calls bound in scene data ("onClick": [{"target": "Path/To/Panel", "method": "OnStartClick"}]).
    std::vector<PersistentCall> onClickCalls;

    // What a click does when the button is interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
