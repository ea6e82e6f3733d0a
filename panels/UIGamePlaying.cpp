/*
 * Wires the four buttons of the playing panel. Win and Lose go through the game controller and
 * share the base panel's single state change, while the coin buttons edit the coin item of the
 * live save record in place and can be used repeatedly.
 */
#include "panels/UIGamePlaying.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "flow/GameConsts.h"
#include "panels/PanelButtons.h"
#include "persistence/GameSaver.h"
#include "statemachine/GameController.h"

HUEWAVE_COMPONENT(UIGamePlaying, "UIGamePlaying");

namespace {
// Null when there is no record or the bag returns no coin item; the coin buttons then do nothing.
ObjItem* CoinItem() {
    ObjPlayer* record = GameSaver::Instance()->Record();
    return record ? record->bag.GetItem(GameConsts::Coin) : nullptr;
}
}  // namespace

void UIGamePlaying::Win() {
    if (!BeginStateChange()) return;
    GameController::Instance()->ChangeState(EGameState::GameWin);
}

void UIGamePlaying::Lose() {
    if (!BeginStateChange()) return;
    GameController::Instance()->ChangeState(EGameState::GameLose);
}

void UIGamePlaying::OnAddCoin() {
    // Not guarded by BeginStateChange, since no state changes: three taps add 3 * 2000 = 6000
    // coins.
    if (ObjItem* coin = CoinItem()) coin->Add(kAddCoin);
}

void UIGamePlaying::OnReduceCoin() {
    if (ObjItem* coin = CoinItem()) coin->Reduce(kReduceCoin);
}

void UIGamePlaying::Start() {
    ListenGameFlow(EEventType::Game_Playing);
    BindClick(m_winBtn, this, &UIGamePlaying::Win);
    BindClick(m_loseBtn, this, &UIGamePlaying::Lose);
    BindClick(m_addCoinBtn, this, &UIGamePlaying::OnAddCoin);
    BindClick(m_reduceCoinBtn, this, &UIGamePlaying::OnReduceCoin);
}

void UIGamePlaying::Reflect(engine::FieldVisitor& v) {
    UIBasePanel::Reflect(v);
    v.Field("m_winBtn", m_winBtn);
    v.Field("m_loseBtn", m_loseBtn);
    v.Field("m_addCoinBtn", m_addCoinBtn);
    v.Field("m_reduceCoinBtn", m_reduceCoinBtn);
}
