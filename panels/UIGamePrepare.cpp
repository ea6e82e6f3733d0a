/*
 * Offers two ways out of the prepare phase, play or shop, and accepts one tap in total per
 * showing, because both handlers use the same flag of the base panel.
 */
#include "panels/UIGamePrepare.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "panels/PanelButtons.h"
#include "statemachine/GameController.h"

HUEWAVE_COMPONENT(UIGamePrepare, "UIGamePrepare");

void UIGamePrepare::StartGame() {
    if (!BeginStateChange()) return;
    GameController::Instance()->ChangeState(EGameState::GamePlaying);
}

void UIGamePrepare::OpenShop() {
    // Once this passes, StartGame is refused too, until Game_Prepare shows the panel again.
    if (!BeginStateChange()) return;
    GameController::Instance()->ChangeState(EGameState::Shop);
}

void UIGamePrepare::Start() {
    ListenGameFlow(EEventType::Game_Prepare);
    BindClick(m_startBtn, this, &UIGamePrepare::StartGame);
    BindClick(m_shopBtn, this, &UIGamePrepare::OpenShop);
}

void UIGamePrepare::Reflect(engine::FieldVisitor& v) {
    UIBasePanel::Reflect(v);
    v.Field("m_startBtn", m_startBtn);
    v.Field("m_shopBtn", m_shopBtn);
}
