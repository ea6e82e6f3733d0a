/*
 * Shows itself on Game_Win and passes the tap on its button to the level manager.
 */
#include "panels/UIGameWin.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "framework/GameLevelManager.h"
#include "panels/PanelButtons.h"

HUEWAVE_COMPONENT(UIGameWin, "UIGameWin");

void UIGameWin::NextLevel() {
    // UnlockLevel must run once per win, so a second tap before the next level arrives is dropped.
    if (!BeginStateChange()) return;
    GameLevelManager::Instance()->UnlockLevel();
}

void UIGameWin::Start() {
    ListenGameFlow(EEventType::Game_Win);
    BindClick(m_nextBtn, this, &UIGameWin::NextLevel);
}

void UIGameWin::Reflect(engine::FieldVisitor& v) {
    UIBasePanel::Reflect(v);
    v.Field("m_nextBtn", m_nextBtn);
}
