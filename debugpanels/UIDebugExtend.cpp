/*
 * Gets the data-config panel from Ensure and then shows its content node, so repeated calls reuse
 * the one panel.
 */
#include "debugpanels/UIDebugExtend.h"

#include "debugpanels/Panel_DataConfig.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"

HUEWAVE_COMPONENT(UIDebugExtend, "UIDebugExtend");

void UIDebugExtend::On_Button_DataConfig() {
    engine::Debug::Log("On_Button_Debug");
    // Ensure gives null when the template does not load; nothing is shown then.
    if (auto* panel = PanelDebugCode::Panel_DataConfig::Ensure(m_dataConfigTemplate, transform()))
        panel->On_Button_Debug();
}

void UIDebugExtend::Reflect(engine::FieldVisitor& v) {
    v.Field("m_dataConfigTemplate", m_dataConfigTemplate);
    v.Method("On_Button_DataConfig", &UIDebugExtend::On_Button_DataConfig);
}
