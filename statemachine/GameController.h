#pragma once
// Holds the game's app-level state and is the only place where it changes. Each entry operation
// logs, records the state, reports to analytics and announces the state on the event bus, to which
// the UI panels react. Survives scene loads: `GameController::Instance()->GameWin()`.
#include "flow/EGameState.h"
#include "foundation/SceneSingleton.h"

class GameController : public BK::SceneSingleton<GameController> {
public:
    EGameState GameState() const { return m_gameState; }
    bool IsPlaying() const { return m_gameState == EGameState::GamePlaying; }
    bool IsGameOver() const {
        return m_gameState == EGameState::GameWin || m_gameState == EGameState::GameLose;
    }

    // Runs the entry operation of `state`; None and unknown values do nothing.
    void ChangeState(EGameState state);
    void GamePrepare();
    void GamePlaying();
    void GameWin();
    void GameLose();
    void Shop();
    // Records the state (logged when it changes).
    void UpdateState(EGameState nextState);

    void Start() override {}
    void Reflect(engine::FieldVisitor& v) override;

private:
    // The INDEX of the current level row, 0 when no level is current.
    static int CurrentLevelIndex();

    EGameState m_gameState = EGameState::None;
};
