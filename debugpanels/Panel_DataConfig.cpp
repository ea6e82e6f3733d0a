/*
 * Lists the tunable fields as rows of name, text box and modify button, and writes edits back
 * through DebugProp. Ensure makes the single panel on demand; Awake registers it and installs the
 * hook through which DataConfig hands over its records. InitPropDatas copies those records and
 * appends one row for each. A row's button carries its record's index, which RowOf turns back into
 * a list position to read the edited text.
 */
#include "debugpanels/Panel_DataConfig.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Debugger.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "panels/PanelButtons.h"

HUEWAVE_COMPONENT(PanelDebugCode::Panel_DataConfig, "PanelDebugCode.Panel_DataConfig");

namespace PanelDebugCode {

namespace {
// A null root is accepted and gives null, so callers can pass the result of a failed row or node
// lookup straight in.
template <class T>
T* Under(engine::Transform* root, const char* path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

// A live panel is returned as it is, and both arguments are then ignored.
Panel_DataConfig* Panel_DataConfig::Ensure(const engine::AssetRef<const engine::TemplateFile>& tpl,
                                           engine::Transform* parent) {
    if (Panel_DataConfig* live = GetInstance()) return live;
    engine::SceneObject* made = tpl ? tpl->Instantiate(parent) : nullptr;
    if (!made) {
        BK::Debugger::LogError("[Brelko] no data-config panel template ({0})", tpl.path());
        return nullptr;
    }
    made->transform()->SetLocalScale({1, 1, 1});
    if (auto* rect = engine::ui::RectOf(made->transform())) rect->Stretch();
    // This comes after Instantiate because the hook is installed in Awake; asking for the records
    // earlier would find no panel to receive them.
    Huewave::Context* context = Huewave::Context::GetInstance();
    if (context && context->DataConfig) context->DataConfig->SetPanelDebug();
    // Returns whatever Awake registered, not the object just made, so callers must still check for
    // null.
    return GetInstance();
}

void Panel_DataConfig::Awake() {
    s_instance = this;
    // Every level's tunables reach the live panel when they are rebuilt.
    Huewave::DataConfig::s_panelDebugHook = [](Huewave::DataConfig&, std::vector<DebugProp>& props) {
        if (Panel_DataConfig* panel = GetInstance()) panel->InitPropDatas(props);
    };
    // Must precede the bindings below, which look for their buttons under this node.
    m_Node_Content = transform()->Find("Node_Content");
    BindClick(Under<engine::ui::Button>(m_Node_Content.get(), "Button_Close"), this,
              &Panel_DataConfig::On_Button_Close);
    BindClick(Under<engine::ui::Button>(m_Node_Content.get(), "Button_ClearPrefs"), this,
              &Panel_DataConfig::On_Button_ClearPrefs);
    BindClick(m_Button_Debug, this, &Panel_DataConfig::On_Button_Debug);
    // The panel starts hidden. Only the content node is switched off, not this component's own
    // object, so On_Button_Debug can bring it back.
    if (m_Node_Content) m_Node_Content->gameObject()->SetActive(false);
}

void Panel_DataConfig::InitPropDatas(const std::vector<DebugProp>& arr) {
    // The panel works on its own copies. Copying a DebugProp does not run Load again, and the
    // copies refer to the same target and field, so edits still reach the component.
    m_arrData = arr;
    ListView* list = m_ListView_List.get();
    if (!list) return;
    // Rows are appended; the modify buttons of this call address the rows made now.
    m_rowBase = list->m_Node_Context ? list->m_Node_Context->childCount() : 0;
    for (size_t i = 0; i < m_arrData.size(); ++i) {
        engine::Transform* row = list->AddNewRow();
        // Without a row the filling stops, but the records stay in m_arrData, where
        // On_Button_ClearPrefs still reaches them.
        if (!row) return;
        if (auto* name = Under<engine::ui::Text>(row, "Text_Name")) name->SetText(m_arrData[i].GetName());
        if (auto* input = Under<engine::ui::InputField>(row, "InputField_Value"))
            m_arrData[i].SetTextValue(*input);
        if (auto* modify = Under<engine::ui::Button>(row, "Button_Modify")) {
            const int index = static_cast<int>(i);
            // The handler captures a checked reference instead of a bare this, so a click after
            // the panel is gone does nothing. The index is captured by value because the loop
            // counter moves on.
            engine::Ref<Panel_DataConfig> self(this);
            modify->onClick.Add(engine::Delegate<void()>([self, index] {
                if (self) self->On_Button_Modify(index);
            }));
        }
    }
}

// Turns a record index into a list position: with 4 rows already present when the records arrived,
// m_rowBase is 4 and record 2 is row 6. A negative index is refused before the addition, since it
// could otherwise land on an older row.
engine::Transform* Panel_DataConfig::RowOf(int index) const {
    ListView* list = m_ListView_List.get();
    return list && index >= 0 ? list->GetRowAt(m_rowBase + index) : nullptr;
}

// The index is checked against the current records, because this method is also exposed by name in
// Reflect and can be given any number.
void Panel_DataConfig::On_Button_Modify(int index) {
    if (index < 0 || index >= static_cast<int>(m_arrData.size())) return;
    if (auto* input = Under<engine::ui::InputField>(RowOf(index), "InputField_Value"))
        m_arrData[index].UpdateFromInputField(*input);
}

// Fields and text boxes keep what they show; the effect appears at the next Load, which finds
// nothing stored.
void Panel_DataConfig::On_Button_ClearPrefs() {
    for (DebugProp& prop : m_arrData)
        prop.clearPrefs();
}

// Serves both this panel's own button and Button_Debug, which calls it right after Ensure because
// a new panel starts hidden.
void Panel_DataConfig::On_Button_Debug() {
    if (m_Node_Content) m_Node_Content->gameObject()->SetActive(true);
}

void Panel_DataConfig::On_Button_Close() {
    if (m_Node_Content) m_Node_Content->gameObject()->SetActive(false);
}

void Panel_DataConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("m_Button_Debug", m_Button_Debug);
    v.Field("m_ListView_List", m_ListView_List);
    v.Method("On_Button_Debug", &Panel_DataConfig::On_Button_Debug);
    v.Method("On_Button_Close", &Panel_DataConfig::On_Button_Close);
    v.Method("On_Button_Modify", &Panel_DataConfig::On_Button_Modify);
    v.Method("On_Button_ClearPrefs", &Panel_DataConfig::On_Button_ClearPrefs);
}

}  // namespace PanelDebugCode
