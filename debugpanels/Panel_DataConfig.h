#pragma once
// The data-config debug panel: lists the level's tunables (one DebugProp per row: name, value box,
// modify button), stores edited values as tester overrides and clears them. Made once on demand from
// its template by the debug button (or UIDebugExtend); the tunables reach it through DataConfig.
#include <string>
#include <vector>

#include "debug/DebugProp.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "framework/ListView.h"

namespace PanelDebugCode {

class Panel_DataConfig : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> m_Button_Debug;  // optional: shows the panel
    engine::Ref<engine::Transform> m_Node_Content;
    engine::Ref<ListView> m_ListView_List;
    std::vector<DebugProp> m_arrData;

    // The one data-config panel, or null.
    static Panel_DataConfig* GetInstance() { return s_instance.get(); }
    // Makes the panel from `tpl` under `parent` (scale 1, stretched to fill) when none exists
    // and hands it the level's tunables; returns the panel (null when the template does not load).
    static Panel_DataConfig* Ensure(const engine::AssetRef<const engine::TemplateFile>& tpl,
                                    engine::Transform* parent);

    // Appends one row per record, filled with its name and value.
    void InitPropDatas(const std::vector<DebugProp>& arr);
    void On_Button_Debug();  // shows the content node
    void On_Button_Close();  // hides it
    void On_Button_Modify(int index);
    void On_Button_ClearPrefs();
    // The row of record `index` of the last InitPropDatas, or null.
    engine::Transform* RowOf(int index) const;

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    static inline engine::Ref<Panel_DataConfig> s_instance;
    int m_rowBase = 0;  // rows that earlier calls of InitPropDatas left above the current records
};

}  // namespace PanelDebugCode
