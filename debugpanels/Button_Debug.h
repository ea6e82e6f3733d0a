#pragma once
// The tester's debug button: opens a debug panel (made once from its template) with buttons for the
// data-config panel, a 4:5 letterbox of the view, the frame-rate label and a win placeholder.
#include <string>

#include "engine/assets/TemplateFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"

class Button_Debug : public engine::Behaviour {
public:
    engine::AssetRef<const engine::TemplateFile> m_debugPanelTemplate;
    engine::AssetRef<const engine::TemplateFile> m_dataConfigTemplate;
    engine::Ref<engine::SceneObject> m_Panel_Debug;
    engine::Ref<engine::Transform> m_Node_Content;
    bool m_bAspect = true;  // the next aspect press letterboxes

    void On_Button_Debug();
    void On_Button_Close();
    void On_Button_DataConfig();
    void On_Button_Aspect();
    void On_Button_GameFPS();
    void On_Button_GameWin() {}

    void Start() override;
    void Update() override;
    void OnGUI() override;
    void Reflect(engine::FieldVisitor& v) override;
};
