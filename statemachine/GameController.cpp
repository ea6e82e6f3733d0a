#include "statemachine/GameController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "flow/EventManager.h"
#include "flow/GameEvent.h"
#include "foundation/Debugger.h"
#include "framework/GameLevelManager.h"
#include "services/analytics/AnalyticsSDKManager.h"

HUEWAVE_COMPONENT(GameController, "GameController");

namespace {
void EnterPrepare() {
    if (GameController* game = GameController::Instance()) game->GamePrepare();
}
// The level manager sits below this library and ends each level change through this hook. Set while
// the program starts, like the component registration above, so a level opened without the start-up
// scene enters GamePrepare too.
const bool s_levelManagerHooked = (GameLevelManager::s_gamePrepare = &EnterPrepare, true);
}  // namespace

void GameController::Reflect(engine::FieldVisitor& v) {
    v.Field("m_gameState", m_gameState);
}

int GameController::CurrentLevelIndex() {
    GameLevelManager* levels = GameLevelManager::Instance();
    return levels ? levels->GetCurLevelIdx() : 0;
}

void GameController::ChangeState(EGameState state) {
    switch (state) {
        case EGameState::GamePrepare:
            GamePrepare();
            break;
        case EGameState::GamePlaying:
            GamePlaying();
            break;
        case EGameState::GameWin:
            GameWin();
            break;
        case EGameState::GameLose:
            GameLose();
            break;
        case EGameState::Shop:
            Shop();
            break;
        default:
            break;
    }
}

void GameController::UpdateState(EGameState nextState) {
    if (nextState == m_gameState) return;
    BK::Debugger::Log("[Brelko] GameController.UpdateState()  CurState = {0}  NextState = {1}", m_gameState,
                      nextState);
    m_gameState = nextState;
}

namespace {
void Announce(EEventType type) {
    if (EventManager* bus = EventManager::Instance()) bus->TriggerEvent(GameEvent(type));
}
}  // namespace

void GameController::GamePrepare() {
    BK::Debugger::LogDebug("[Brelko] GameController.GamePrepare()  游戏准备");
    UpdateState(EGameState::GamePrepare);
    Announce(EEventType::Game_Prepare);
}

void GameController::GamePlaying() {
    BK::Debugger::LogDebug("[Brelko] GameController.GamePlaying()  游戏开始");
    UpdateState(EGameState::GamePlaying);
    if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->LevelStart(CurrentLevelIndex());
    Announce(EEventType::Game_Playing);
}

void GameController::GameWin() {
    BK::Debugger::LogDebug("[Brelko] GameController.GameWin()  游戏胜利");
    UpdateState(EGameState::GameWin);
    if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->LevelComplete(CurrentLevelIndex(), 0);
    Announce(EEventType::Game_Win);
}

void GameController::GameLose() {
    BK::Debugger::LogDebug("[Brelko] GameController.GameLose()  游戏失败");
    UpdateState(EGameState::GameLose);
    if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->LevelFail(CurrentLevelIndex());
    Announce(EEventType::Game_Lose);
}

void GameController::Shop() {
    BK::Debugger::LogDebug("[Brelko] GameController.Shop()  游戏商城");
    UpdateState(EGameState::Shop);
    if (auto* analytics = AnalyticsSDKManager::Instance()) analytics->ShopOpen();
    Announce(EEventType::System_Shop);
}
