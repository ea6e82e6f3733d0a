/*
 * Shows or hides itself on Debug_Info and, while its root is active, rewrites the frame rate text
 * every frame.
 */
#include "debugpanels/UIDebugInfo.h"

#include <any>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "flow/EventManager.h"
#include "foundation/Format.h"

HUEWAVE_COMPONENT(UIDebugInfo, "UIDebugInfo");

void UIDebugInfo::Start() {
    if (auto* bus = EventManager::Instance())
        bus->AddListener(EEventType::Debug_Info, EventHandle::Bind(this, &UIDebugInfo::OnDebugInfo),
                         gameObject());
}

bool UIDebugInfo::OnDebugInfo(IEvent& evt) {
    // The pointer form of any_cast gives null when the value is no bool, so such an event hides
    // the panel instead of throwing.
    const bool* show = std::any_cast<bool>(&evt.GetParam1());
    if (show && *show)
        Show(evt);
    else
        Hide(evt);
    return true;
}

void UIDebugInfo::Update() {
    if (!m_uiRoot || !m_uiRoot->activeSelf()) return;
    const float seconds = engine::Time::time();
    // Keeps the division below from a zero time; 600 frames in 12 s give 50.
    if (seconds <= 0) return;
    m_fps = static_cast<float>(engine::Time::frameCount()) / seconds;
    if (m_fpsTxt) m_fpsTxt->SetText(BK::ToText(m_fps));
}

void UIDebugInfo::Reflect(engine::FieldVisitor& v) {
    UIBasePanel::Reflect(v);
    v.Field("m_fpsTxt", m_fpsTxt);
}
