/*
 * Chooses the win card's two texts whenever Game_Win is raised, using a single lookup for both so
 * that they match.
 */
#include "panels/UIGameWinNext.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "flow/EventManager.h"
#include "framework/GameLevelManager.h"
#include "tables/DICT_LEVEL.h"

HUEWAVE_COMPONENT(UIGameWinNext, "UIGameWinNext");

bool UIGameWinNext::HasNextLevel() {
    GameLevelManager* levels = GameLevelManager::Instance();
    const LEVEL_DATA* row = levels ? levels->m_currentLevel.get() : nullptr;
    // A NEXT_ID of 0 ends the chain, and so does an id without a row: NEXT_ID 7 with no level 7 in
    // the table gives the last-level words.
    return row && row->NEXT_ID != 0 && DICT_LEVEL::Para().Find(row->NEXT_ID);
}

bool UIGameWinNext::OnWin(IEvent&) {
    // Relies on m_currentLevel still being the level just won; unlocking comes later, from the win
    // panel's button.
    const bool next = HasNextLevel();
    if (m_subTxt) m_subTxt->SetText(next ? m_szNextSub : m_szLastSub);
    if (m_nextTxt) m_nextTxt->SetText(next ? m_szNextBtn : m_szLastBtn);
    return true;
}

void UIGameWinNext::Start() {
    if (auto* bus = EventManager::Instance())
        bus->AddListener(EEventType::Game_Win, EventHandle::Bind(this, &UIGameWinNext::OnWin), gameObject());
}

void UIGameWinNext::Reflect(engine::FieldVisitor& v) {
    v.Field("m_subTxt", m_subTxt);
    v.Field("m_nextTxt", m_nextTxt);
    v.Field("m_szNextSub", m_szNextSub);
    v.Field("m_szNextBtn", m_szNextBtn);
    v.Field("m_szLastSub", m_szLastSub);
    v.Field("m_szLastBtn", m_szLastBtn);
}
