/*
 * Closes the shop panel on its close button and takes the game back to the prepare state.
 */
#include "framework/ui/UIGameShop.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "flow/state/GameController.h"
#include "framework/ui/PanelButtons.h"

HUEWAVE_COMPONENT(UIGameShop, "UIGameShop");

void UIGameShop::CloseShop() {
    // A refused change returns here, so the state stays and the panel stays open.
    if (!BeginStateChange()) return;
    GameController::Instance()->ChangeState(EGameState::GamePrepare);
    Hide();
}

void UIGameShop::Start() {
    Listen(EEventType::System_Shop, true);
    BindClick(m_closeBtn, this, &UIGameShop::CloseShop);
}

void UIGameShop::Reflect(engine::FieldVisitor& v) {
    UIBasePanel::Reflect(v);
    v.Field("m_closeBtn", m_closeBtn);
}
