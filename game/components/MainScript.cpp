/*
 * Drives a level from its start to its result. Start registers the driver in the Context, finds
 * the timeline player and schedules the reset of the run records; the Game_Playing event then sets
 * the timeline going. Numbered timeline calls come back through OnTimeline, where 1 switches the
 * driver on and 3 wins the game through the GameController. SetGameResult is the separate path
 * that records a win or loss in the Context, with the fail view delayed by the frame timer that
 * Update steps.
 */
#include "game/components/MainScript.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "flow/EventManager.h"
#include "flow/GTimer.h"
#include "flow/state/GameController.h"
#include "flow/state/SetupGame.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/UIController.h"

HUEWAVE_COMPONENT(Huewave::MainScript, "Huewave.MainScript");

namespace Huewave {

using Component::ColliderListenerType;

void MainScript::Reflect(engine::FieldVisitor& v) {
    v.Field("m_nGameStep", m_nGameStep);
    v.Method("Initial", &MainScript::Initial);
    v.Method("DoStart", &MainScript::DoStart);
    v.Method("PlayTimeline", &MainScript::PlayTimeline);
    v.Method("OnTimeline", &MainScript::OnTimeline);
    v.Method("OnTimelineDecalLogo", &MainScript::OnTimelineDecalLogo);
    v.Method("TimelinePause", &MainScript::TimelinePause);
    v.Method("OnTimelineDebugLog", &MainScript::OnTimelineDebugLog);
}

void MainScript::Start() {
    m_bEnable = false;
    context = Context::GetInstance();
    context->MainScript = this;
    if (engine::SceneObject* owner = engine::SceneObject::Find("TimelinePlayer"))
        m_timelinePlayer = owner->GetComponent<engine::TimelinePlayer>();
    // A missing player is only logged and the level goes on; the play and pause calls test the
    // pointer again for this reason.
    if (!m_timelinePlayer)
        engine::Debug::LogError("MainScript on '" + gameObject()->name() +
                                "': the level has no \"TimelinePlayer\" object with a timeline player");
    // The reset comes after a delay of 0.1, so a state or result put into the Context before then
    // is overwritten with Menu and Unknow.
    Invoke(engine::Delegate<void()>::Bind(this, &MainScript::Initial), 0.1f);
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(EEventType::Game_Playing, EventHandle::Bind(this, &MainScript::On_Game_Playing));
}

void MainScript::OnDestroy() {
    // The registration is unbound; a level left before the start must not leave it pointing here.
    if (EventManager* bus = EventManager::Instance())
        bus->DetachListener(EEventType::Game_Playing, EventHandle::Bind(this, &MainScript::On_Game_Playing));
}

// Detaches itself on the first event, so a later Game_Playing does not call Play on the timeline
// again. The handle is bound afresh from the same object and method to name the registration made
// in Start.
bool MainScript::On_Game_Playing(IEvent&) {
    if (EventManager* bus = EventManager::Instance())
        bus->DetachListener(EEventType::Game_Playing, EventHandle::Bind(this, &MainScript::On_Game_Playing));
    if (m_timelinePlayer) m_timelinePlayer->Play();
    return true;
}

void MainScript::Initial() {
    context->Initial();
    PlayTimeline(0);
}

void MainScript::Update() {
    // Stepped ahead of the m_bEnable test, so timers advance even before DoStart has run.
    MoxUtils::GTimer::GetInstance()->OnUpdate();
    if (!m_bEnable) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
        if (GameController* game = GameController::Instance()) game->GameWin();
    }
}

void MainScript::DoStart() {
    m_bEnable = true;
}

// Only logs the number; the timeline itself is started in On_Game_Playing.
void MainScript::PlayTimeline(int i) {
    engine::Debug::Log("PlayTimeline:" + std::to_string(i));
}

void MainScript::OnTimeline(int nValue) {
    switch (nValue) {
        case 1:
            DoStart();
            break;
        case 2:
            break;
        case 3:
            if (GameController* game = GameController::Instance()) game->GameWin();
            break;
        default:
            break;
    }
}

void MainScript::OnTimelineDecalLogo() {}

void MainScript::TimelinePause() {
    // Does nothing until SetupGame::IsStart is set, so a pause request that arrives earlier leaves
    // the timeline as it is.
    if (SetupGame::IsStart && m_timelinePlayer) m_timelinePlayer->Pause();
}

void MainScript::OnTimelineDebugLog() {
    engine::Debug::Log("OnTimelineDebugLog");
}

void MainScript::OnColliderListener(ColliderListenerType type) {
    switch (type) {
        case ColliderListenerType::GameEnd1:
            PlayTimeline(1);
            break;
        case ColliderListenerType::GameEnd2:
            PlayTimeline(2);
            break;
        case ColliderListenerType::GameEnd3:
            PlayTimeline(3);
            break;
        case ColliderListenerType::GameStart:
            break;
    }
}

// The result is stored before the state changes, because SetGameState notifies its listeners at
// once and they can then already read gameResult, though gameState still holds the old value.
void MainScript::SetGameResult(bool bWinOrLost) {
    if (bWinOrLost) {
        context->gameResult = GameResultType::Win;
    } else {
        context->gameResult = GameResultType::Lost;
        std::shared_ptr<Huewave::UIController> ui = context->UIController;
        // Without tunables the delay falls back to 3.5 seconds, the same as the default of
        // playerDieDelay.
        float delay = context->DataConfig ? context->DataConfig->playerDieDelay : 3.5f;
        // The callback holds its own shared pointer, which keeps the controller alive until the
        // timer lets go of it. The controller is the one present at the loss; if there was none,
        // the timer fires without effect.
        MoxUtils::GTimer::GetInstance()->SetTimer(delay, engine::Delegate<void()>([ui] {
                                                      if (ui) ui->ShowFail();
                                                  }),
                                                  false);
    }
    Context::GetInstance()->SetGameState(GameStateType::Finish);
}

}  // namespace Huewave
