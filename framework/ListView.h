#pragma once
// A vertical list on a scroll area that builds rows by copying a hidden template row into its
// content node. The content's size fitter and layout group run only in the frame after rows were
// added, so a still list costs no layout. The debug data panel lists its tunables with it.
#include <string>

#include "engine/assets/TemplateFile.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"

class ListView : public engine::Behaviour {
public:
    std::string ReadMe = "在ListView下面放在一下Model的节点用于作为复制模板";
    engine::Ref<engine::Transform> m_Node_Model;  // the template row
    engine::AssetRef<const engine::TemplateFile>
        m_modelTemplate;                            // made into the row template when none is set
    engine::Ref<engine::Transform> m_Node_Context;  // the content node holding the rows
    engine::Ref<engine::ui::ContentSizeFitter> m_contentSizeFitter;
    engine::Ref<engine::ui::VerticalLayoutGroup> m_verticalLayoutGroup;

    // A copy of the template, active, under the content node at scale 1.
    engine::Transform* AddNewRow();
    // A copy of the template, active, not placed.
    engine::Transform* CreateNewRow();
    // Puts `child` under the content node at scale 1.
    void AddRow(engine::Transform* child);
    // The content node's child at `i`, or null.
    engine::Transform* GetRowAt(int i) const;
    bool IsUpdatePending() const { return m_bIsUpdate; }

    void Awake() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void EnsureModel();
    void SetLayoutEnabled(bool on);
    bool m_bIsUpdate = false;
};
