/*
 * Turns one root node on and off in answer to events on the bus. Subclasses call Listen or
 * ListenGameFlow from Start; the bus then calls Show or Hide, which switch the root and run the
 * OnShowed or OnHided hook. A flag re-armed by Show lets the buttons of a panel share one state
 * change per showing.
 */
#include "panels/UIBasePanel.h"

#include "engine/assets/FieldVisitor.h"
#include "flow/EventManager.h"
#include "foundation/Debugger.h"

bool UIBasePanel::Show(IEvent& evt) {
    // Re-armed before OnShowed runs, and not in Hide, so a button already used stays refused while
    // the panel is going away.
    m_bStateChangeBegun = false;
    SetRootActive(true, "[Brelko] ui root is null!");
    OnShowed(&evt);
    return true;
}

bool UIBasePanel::Hide(IEvent& evt) {
    SetRootActive(false, "[UIBase] ui root is null!");
    OnHided(&evt);
    return true;
}

void UIBasePanel::Hide() {
    SetRootActive(false, "[UIBase] ui root is null!");
    OnHided(nullptr);
}

bool UIBasePanel::BeginStateChange() {
    if (m_bStateChangeBegun) return false;
    m_bStateChangeBegun = true;
    return true;
}

bool UIBasePanel::IsShow() const {
    return m_uiRoot && m_uiRoot->activeSelf();
}

void UIBasePanel::SetRootActive(bool active, const char* warning) {
    if (!m_uiRoot)
        BK::Debugger::LogWarning(warning);
    else
        m_uiRoot->SetActive(active);
}

void UIBasePanel::Awake() {
    if (m_uiRoot) m_uiRoot->SetActive(false);
}

void UIBasePanel::Listen(EEventType key, bool show) {
    auto* bus = EventManager::Instance();
    if (!bus) return;
    // Show and Hide are overloaded: pick the event-handler form explicitly.
    using Handler = bool (UIBasePanel::*)(IEvent&);
    const Handler handler =
        show ? static_cast<Handler>(&UIBasePanel::Show) : static_cast<Handler>(&UIBasePanel::Hide);
    bus->AddListener(key, EventHandle::Bind(this, handler), gameObject());
}

// With shownOn = Game_Win the loop binds Show to Game_Win and Hide to Game_Prepare, Game_Playing
// and Game_Lose.
void UIBasePanel::ListenGameFlow(EEventType shownOn) {
    for (EEventType key :
         {EEventType::Game_Prepare, EEventType::Game_Playing, EEventType::Game_Win, EEventType::Game_Lose})
        Listen(key, key == shownOn);
}

void UIBasePanel::Reflect(engine::FieldVisitor& v) {
    v.Field("m_uiRoot", m_uiRoot);
}
