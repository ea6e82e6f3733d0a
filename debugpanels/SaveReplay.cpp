/*
 * Runs the static save hook when the button on the same object is clicked, then logs the outcome
 * and shows it on the label. One assignment of the hook serves all instances.
 */
#include "debugpanels/SaveReplay.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "panels/PanelButtons.h"

HUEWAVE_COMPONENT(PanelDebugCode::SaveReplay, "PanelDebugCode.SaveReplay");

namespace PanelDebugCode {

void SaveReplay::Start() {
    BindClick(GetComponent<engine::ui::Button>(), this, &SaveReplay::On_Button_SaveReplay);
}

void SaveReplay::On_Button_SaveReplay() {
    // Stays as the logged text when no hook is set; a hook that runs can replace it.
    std::string message = "this run records nothing";
    const bool saved = s_save && s_save(&message);
    if (saved)
        engine::Debug::Log("save replay: " + message);
    else
        engine::Debug::LogError("save replay: " + message);
    if (m_txt) m_txt->SetText(saved ? "已保存 Saved" : "保存失败 Not saved");
}

void SaveReplay::Reflect(engine::FieldVisitor& v) {
    v.Field("m_txt", m_txt);
    v.Method("On_Button_SaveReplay", &SaveReplay::On_Button_SaveReplay);
}

}  // namespace PanelDebugCode
