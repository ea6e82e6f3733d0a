/*
 * Builds rows from a template and limits when the content node's layout components run.
 * EnsureModel supplies the template, CreateNewRow copies it, and AddRow parents the copy and sets
 * m_bIsUpdate. Update reads that flag to switch the layout on for one pass and off at the next.
 * Awake finds or creates the two layout components that Update switches.
 */
#include "framework/ListView.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

HUEWAVE_COMPONENT(ListView, "ListView");

// Rows may be added while the list has not woken yet (it sits in a hidden panel): the template is
// made on first need.
void ListView::EnsureModel() {
    if (m_Node_Model || !m_modelTemplate) return;
    // The parent is the list's own transform rather than m_Node_Context, which keeps the template
    // out of the children that GetRowAt indexes.
    if (engine::SceneObject* model = m_modelTemplate->Instantiate(transform())) {
        model->SetName("Model");
        model->SetActive(false);
        m_Node_Model = model->transform();
    }
}

void ListView::Awake() {
    EnsureModel();
    // EnsureModel hides only a template it has made itself; one assigned in the scene is hidden
    // here.
    if (m_Node_Model) m_Node_Model->gameObject()->SetActive(false);
    // Rows added before the list woke still get their layout pass.
    m_bIsUpdate = m_Node_Context && m_Node_Context->childCount() > 0;
    if (!m_Node_Context) return;
    engine::SceneObject* content = m_Node_Context->gameObject();
    using engine::ui::ContentSizeFitter;
    auto* fitter = content->GetComponent<ContentSizeFitter>();
    // The fit modes are set only on a fitter created here; one already on the content node keeps
    // its own settings. The layout group below follows the same rule.
    if (!fitter) {
        fitter = content->AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
        fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    fitter->SetEnabled(true);
    m_contentSizeFitter = fitter;
    auto* group = content->GetComponent<engine::ui::VerticalLayoutGroup>();
    if (!group) {
        group = content->AddComponent<engine::ui::VerticalLayoutGroup>();
        group->childControlWidth = false;
        group->childControlHeight = false;
        group->childForceExpandWidth = false;
        group->childForceExpandHeight = false;
    }
    group->SetEnabled(true);
    m_verticalLayoutGroup = group;
    if (auto* scroll = GetComponent<engine::ui::ScrollRect>())
        scroll->content = engine::ui::RectOf(content->transform());
}

void ListView::SetLayoutEnabled(bool on) {
    if (m_contentSizeFitter) m_contentSizeFitter->SetEnabled(on);
    if (m_verticalLayoutGroup) m_verticalLayoutGroup->SetEnabled(on);
}

void ListView::Update() {
    // After a row is added, the next Update clears the flag and enables layout; the one after that
    // disables it, unless more rows have come in between.
    if (m_bIsUpdate) {
        m_bIsUpdate = false;
        SetLayoutEnabled(true);
    } else {
        SetLayoutEnabled(false);
    }
}

engine::Transform* ListView::CreateNewRow() {
    EnsureModel();
    if (!m_Node_Model) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(m_Node_Model->gameObject());
    if (!copy) return nullptr;
    // The template is kept inactive, so the copy has to be switched on.
    copy->SetActive(true);
    return copy->transform();
}

void ListView::AddRow(engine::Transform* child) {
    if (!child || !m_Node_Context) return;
    child->SetParent(m_Node_Context.get(), false);
    child->SetLocalScale({1, 1, 1});
    m_bIsUpdate = true;
}

engine::Transform* ListView::AddNewRow() {
    engine::Transform* row = CreateNewRow();
    // AddRow ignores null, so without a template the caller just gets null back.
    AddRow(row);
    return row;
}

engine::Transform* ListView::GetRowAt(int i) const {
    if (!m_Node_Context || i < 0 || i >= m_Node_Context->childCount()) return nullptr;
    return m_Node_Context->GetChild(i);
}

void ListView::Reflect(engine::FieldVisitor& v) {
    v.Field("ReadMe", ReadMe);
    v.Field("m_Node_Model", m_Node_Model);
    v.Field("m_modelTemplate", m_modelTemplate);
    v.Field("m_Node_Context", m_Node_Context);
}
