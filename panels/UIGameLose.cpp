/*
 * Shows itself on Game_Lose and lets its button reload the current level through the level
 * manager.
 */
#include "panels/UIGameLose.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "framework/GameLevelManager.h"
#include "panels/PanelButtons.h"

HUEWAVE_COMPONENT(UIGameLose, "UIGameLose");

void UIGameLose::RestartLevel() {
    // The panel may still be clickable while the reload runs; further taps end here instead of
    // loading the level again.
    if (!BeginStateChange()) return;
    GameLevelManager::Instance()->LoadCurrentLevel();
}

void UIGameLose::Start() {
    ListenGameFlow(EEventType::Game_Lose);
    BindClick(m_restartBtn, this, &UIGameLose::RestartLevel);
}

void UIGameLose::Reflect(engine::FieldVisitor& v) {
    UIBasePanel::Reflect(v);
    v.Field("m_restartBtn", m_restartBtn);
}
