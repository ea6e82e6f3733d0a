/*
 * Opens the tester's panel and carries out its buttons. The first press instantiates the panel
 * from its template and binds the clicks; later presses only show it again, and closing only hides
 * it. The data-config button hands over to Panel_DataConfig, while the aspect button switches the
 * camera rectangles between letterbox and full view. Each Update and OnGUI call is also passed on
 * to the shared frame-rate meter.
 */
#include "debugpanels/Button_Debug.h"

#include "debugpanels/Panel_DataConfig.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/FPS.h"
#include "flow/NodeHelper.h"
#include "foundation/Debugger.h"
#include "panels/PanelButtons.h"

HUEWAVE_COMPONENT(Button_Debug, "Button_Debug");

namespace {
// Relative to Node_Content, and it must keep its trailing slash because button names are appended
// directly. Button_Close is looked up without it, as it sits directly under Node_Content.
constexpr const char* kButtons = "ScrollRect/Viewport/Content/Node_Buttons/";

// Gives null both when the path leads nowhere and when the node has no Button component.
engine::ui::Button* ButtonAt(engine::Transform* root, const std::string& path) {
    engine::Transform* t = MoxUtils::NodeHelper::GetNodeByPath(root, path);
    return t ? t->gameObject()->GetComponent<engine::ui::Button>() : nullptr;
}
}  // namespace

void Button_Debug::Start() {
    BindClick(GetComponent<engine::ui::Button>(), this, &Button_Debug::On_Button_Debug);
}

void Button_Debug::On_Button_Debug() {
    engine::Debug::Log("On_Button_Debug");
    // Returning here also keeps the click handlers from being bound a second time to the same
    // buttons.
    if (m_Panel_Debug) {
        m_Panel_Debug->SetActive(true);
        return;
    }
    // The panel becomes a sibling of this button, under the same parent. An unset template ends in
    // the same error branch as a failed instantiation.
    engine::SceneObject* panel =
        m_debugPanelTemplate ? m_debugPanelTemplate->Instantiate(transform()->parent()) : nullptr;
    if (!panel) {
        BK::Debugger::LogError("[Brelko] no debug panel template ({0})", m_debugPanelTemplate.path());
        return;
    }
    panel->transform()->SetLocalScale({1, 1, 1});
    if (auto* rect = engine::ui::RectOf(panel->transform())) rect->Stretch();
    // Stored only after the null check, so a failed attempt leaves the reference empty and the
    // next press tries again.
    m_Panel_Debug = panel;
    m_Node_Content = MoxUtils::NodeHelper::GetNodeByPath(panel->transform(), "Node_Content");
    engine::Transform* content = m_Node_Content.get();
    BindClick(ButtonAt(content, "Button_Close"), this, &Button_Debug::On_Button_Close);
    BindClick(ButtonAt(content, std::string(kButtons) + "Button_DataConfig"), this,
              &Button_Debug::On_Button_DataConfig);
    BindClick(ButtonAt(content, std::string(kButtons) + "Button_Aspect"), this,
              &Button_Debug::On_Button_Aspect);
    BindClick(ButtonAt(content, std::string(kButtons) + "Button_GameWin"), this,
              &Button_Debug::On_Button_GameWin);
    BindClick(ButtonAt(content, std::string(kButtons) + "Button_FPS"), this,
              &Button_Debug::On_Button_GameFPS);
}

void Button_Debug::On_Button_Close() {
    if (m_Panel_Debug) m_Panel_Debug->SetActive(false);
}

void Button_Debug::On_Button_DataConfig() {
    PanelDebugCode::Panel_DataConfig* panel =
        PanelDebugCode::Panel_DataConfig::Ensure(m_dataConfigTemplate, transform()->parent());
    if (panel) panel->On_Button_Debug();
    // The debug panel closes even if no data-config panel could be made; Ensure has logged the
    // error in that case.
    On_Button_Close();
}

void Button_Debug::On_Button_Aspect() {
    engine::SceneObject* canvasObject = engine::SceneObject::Find("BrelkoBase - Canvas - All");
    auto* canvas = canvasObject ? canvasObject->GetComponent<engine::ui::Canvas>() : nullptr;
    engine::Camera* camera = canvas ? canvas->worldCamera.get() : nullptr;
    // Leaving here keeps m_bAspect unchanged, so the press is not counted and the next one tries
    // the same state again.
    if (!camera) {
        BK::Debugger::LogWarning("[Brelko] no canvas camera for the aspect button");
        return;
    }
    // The full view, which stays in force on the presses that undo the letterbox.
    engine::Rect rect(0, 0, 1, 1);
    if (m_bAspect) {
        // The view keeps the full width and takes a height of 1.25 times that width, as a fraction
        // of the screen. At 1080 x 1920, h = 1350 / 1920, about 0.703, and the bottom edge sits at
        // (1 - h) / 2, about 0.148, which centres it. The casts keep the division in floating
        // point.
        const float h = static_cast<float>(engine::Screen::width()) * 1.25f /
                        static_cast<float>(engine::Screen::height());
        rect = engine::Rect(0, (1 - h) * 0.5f, 1, h);
    }
    camera->SetRect(rect);
    // The main camera gets the same rectangle as the canvas camera, so that scene and interface
    // stay aligned. If both are the same camera, the second call merely repeats the first.
    if (engine::Camera* main = engine::Camera::main()) main->SetRect(rect);
    m_bAspect = !m_bAspect;
}

void Button_Debug::On_Button_GameFPS() {
    MoxUtils::FPS::GetInstance()->TurnOnOff();
}

// The frame-rate meter is stepped by whoever shows it: the debug button that switches it.
void Button_Debug::Update() {
    MoxUtils::FPS::GetInstance()->OnUpdate();
}

void Button_Debug::OnGUI() {
    MoxUtils::FPS::GetInstance()->OnGUI();
}

// The panel and content references are left out because On_Button_Debug fills them at run time.
void Button_Debug::Reflect(engine::FieldVisitor& v) {
    v.Field("m_debugPanelTemplate", m_debugPanelTemplate);
    v.Field("m_dataConfigTemplate", m_dataConfigTemplate);
    v.Field("m_bAspect", m_bAspect);
    v.Method("On_Button_Debug", &Button_Debug::On_Button_Debug);
    v.Method("On_Button_Close", &Button_Debug::On_Button_Close);
    v.Method("On_Button_DataConfig", &Button_Debug::On_Button_DataConfig);
    v.Method("On_Button_Aspect", &Button_Debug::On_Button_Aspect);
    v.Method("On_Button_GameFPS", &Button_Debug::On_Button_GameFPS);
    v.Method("On_Button_GameWin", &Button_Debug::On_Button_GameWin);
}
