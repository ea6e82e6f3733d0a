/*
 * Turns a click on the row into a level load, using the id that the list stores in m_levelid after
 * making the row.
 */
#include "debugpanels/UIDebugLevelItem.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "framework/GameLevelManager.h"
#include "panels/PanelButtons.h"
#include "persistence/GameSaver.h"

HUEWAVE_COMPONENT(UIDebugLevelItem, "UIDebugLevelItem");

void UIDebugLevelItem::Start() {
    BindClick(m_btn, this, &UIDebugLevelItem::OnClick);
}

void UIDebugLevelItem::OnClick() {
    // Without a record this step is skipped and the level still loads.
    if (ObjPlayer* record = GameSaver::Instance()->Record()) record->levels.currentLevelID = m_levelid;
    GameLevelManager::Instance()->LoadLevel(m_levelid);
}

void UIDebugLevelItem::Reflect(engine::FieldVisitor& v) {
    v.Field("m_btn", m_btn);
    v.Field("m_txt", m_txt);
    v.Field("m_levelid", m_levelid);
    v.Method("OnClick", &UIDebugLevelItem::OnClick);
}
