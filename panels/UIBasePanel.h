#pragma once
// Base of the UI scene's state panels (and two debug panels): a root node below the panel that is
// shown and hidden by the game-flow events, while the panel's own object stays active so it keeps
// hearing them. Every panel starts hidden.
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "flow/EEventType.h"
#include "flow/IEvent.h"

class UIBasePanel : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> m_uiRoot;  // the node shown and hidden

    // Shows the root, then OnShowed; always true (usable as an event handler).
    bool Show(IEvent& evt);
    // Hides the root, then OnHided; always true (usable as an event handler).
    bool Hide(IEvent& evt);
    // Hide without an event (the shop's close button).
    void Hide();
    // The root's own active flag.
    bool IsShow() const;

    // Hooks for subclasses; `evt` is null when hidden without an event.
    virtual void OnShowed(IEvent* /*evt*/) {}
    virtual void OnHided(IEvent* /*evt*/) {}

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

protected:
    // True once per showing of the panel, for a button that changes the game's state: the panel may
    // stay on screen and clickable while the change it started runs (the win panel until the next
    // level is loaded), and a second tap would change state again (one win must unlock one level).
    bool BeginStateChange();

    // Registers Show (show = true) or Hide for `key`, bound to this panel's object.
    void Listen(EEventType key, bool show);
    // The four game-flow events: show on `shownOn`, hide on the other three.
    void ListenGameFlow(EEventType shownOn);

private:
    void SetRootActive(bool active, const char* warning);
    bool m_bStateChangeBegun = false;  // a button changed the state since the panel was last shown
};
