/*
 * Ties the debug corner to the game's state events and its button to a child panel. Awake hides
 * the child, Start subscribes and binds, and from then on each click flips the child.
 */
#include "debugpanels/UIDebug.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "panels/PanelButtons.h"

HUEWAVE_COMPONENT(UIDebug, "UIDebug");

void UIDebug::Awake() {
    UIBasePanel::Awake();
    if (m_debugPanel) m_debugPanel->SetActive(false);
}

void UIDebug::Start() {
    Listen(EEventType::Game_Prepare, true);
    for (EEventType key :
         {EEventType::Game_Playing, EEventType::Game_Lose, EEventType::Game_Win, EEventType::System_Shop})
        Listen(key, false);
    BindClick(m_debugBtn, this, &UIDebug::ToggleDebugPanel);
}

void UIDebug::ToggleDebugPanel() {
    // Flips the panel's own active flag, so no separate open state has to be kept.
    if (m_debugPanel) m_debugPanel->SetActive(!m_debugPanel->activeSelf());
}

void UIDebug::Reflect(engine::FieldVisitor& v) {
    UIBasePanel::Reflect(v);
    v.Field("m_debugPanel", m_debugPanel);
    v.Field("m_debugBtn", m_debugBtn);
}
