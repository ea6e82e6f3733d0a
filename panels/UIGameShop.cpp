/*
 * Binds only Show to the bus, so hiding the shop is left to CloseShop.
 */
#include "panels/UIGameShop.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "panels/PanelButtons.h"
#include "statemachine/GameController.h"

HUEWAVE_COMPONENT(UIGameShop, "UIGameShop");

void UIGameShop::CloseShop() {
    if (!BeginStateChange()) return;
    GameController::Instance()->ChangeState(EGameState::GamePrepare);
    // No event is bound to Hide for this panel, so it is called directly, and OnHided receives
    // null.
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
