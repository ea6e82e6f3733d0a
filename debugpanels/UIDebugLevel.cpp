/*
 * Builds the debug level list once, at Start: it empties the container, then makes a row for each
 * entry of the level table and hands it the level's id and name.
 */
#include "debugpanels/UIDebugLevel.h"

#include "debugpanels/UIDebugLevelItem.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "foundation/TransformHelper.h"
#include "framework/GameLevelManager.h"
#include "tables/DICT_LEVEL.h"

HUEWAVE_COMPONENT(UIDebugLevel, "UIDebugLevel");

void UIDebugLevel::Start() {
    if (m_curLevelName) m_curLevelName->SetText(GameLevelManager::Instance()->GetCurLevelName());
    if (!m_levelParent) return;
    BK::TransformHelper::DestroyChildren(m_levelParent.get());
    for (const auto& [id, row] : DICT_LEVEL::Para()) {
        engine::SceneObject* made = m_levelItem ? m_levelItem->Instantiate(m_levelParent.get()) : nullptr;
        auto* item = made ? made->GetComponent<UIDebugLevelItem>() : nullptr;
        if (!item) return;  // no template, or one without a row component: reported by the scene load
        // The id is set even when the table entry is null, so the row can still load its level;
        // only the label then keeps the template's text.
        item->m_levelid = id;
        if (item->m_txt && row) item->m_txt->SetText(row->NAME.value_or(""));
    }
}

void UIDebugLevel::Reflect(engine::FieldVisitor& v) {
    v.Field("m_levelParent", m_levelParent);
    v.Field("m_levelItem", m_levelItem);
    v.Field("m_curLevelName", m_curLevelName);
}
