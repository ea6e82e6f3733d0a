/*
 * Runs one level from scene start to result. Start puts this driver in the shared Context and
 * schedules Initial, which builds the player, steering, painter and rise list there and then plays
 * timeline 0. Timeline markers call back into OnTimeline: 1 turns the per-frame step on, 2 runs
 * the painter's second set-up step and enables the player, 3 wins the game. End triggers take
 * control away from the player and play a later timeline. Results come in through a static hook
 * that finds the current driver in the Context.
 */
#include "game/driver/MainScript.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "flow/EventManager.h"
#include "flow/GTimer.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/GameData.h"
#include "game/driver/UIController.h"
#include "game/player/PlayTouchLeftRightA.h"
#include "game/player/Player.h"
#include "game/timeline/TimelineData.h"
#include "statemachine/GameController.h"
#include "statemachine/SetupGame.h"

HUEWAVE_COMPONENT(Huewave::MainScript, "Huewave.MainScript");

namespace {
// The run counters below report a loss to whichever driver the context holds.
const bool s_resultHooked = (
    Huewave::GameData::s_setGameResult =
        [](bool bWinOrLost) {
            // The driver is looked up when the result arrives, so the hook holds no pointer to a
            // level that has been left. With no driver registered the result is dropped.
            Huewave::Context* context = Huewave::Context::GetInstance();
            if (Huewave::MainScript* driver = context->MainScript.get()) driver->SetGameResult(bWinOrLost);
        },
    true);
}  // namespace

namespace Huewave {

using Component::ColliderListenerType;

// Markers find the hooks by these strings, so a string must stay as it is even if its method is
// renamed.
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
    context = Context::GetInstance();
    context->MainScript = this;
    // Must follow the registration: SetEnable writes the shared driverStepOn only if the Context
    // holds this driver or none, so with an earlier driver still registered the flag would keep
    // its old value.
    SetEnable(false);
    if (engine::SceneObject* owner = engine::SceneObject::Find("TimelinePlayer"))
        m_timelinePlayer = owner->GetComponent<engine::TimelinePlayer>();
    if (!m_timelinePlayer)
        engine::Debug::LogError("MainScript on '" + gameObject()->name() +
                                "': the level has no \"TimelinePlayer\" object with a timeline player");
    // The delay gives the level's components time to register. Player's constructor looks up
    // NodeStore's runner node and the forward speed only once, so both sources must be in the
    // Context by then.
    Invoke(engine::Delegate<void()>::Bind(this, &MainScript::Initial), 0.1f);
    if (EventManager* bus = EventManager::Instance())
        bus->AddListener(EEventType::Game_Playing, EventHandle::Bind(this, &MainScript::On_Game_Playing));
}

void MainScript::OnDestroy() {
    // The next level's driver may already have registered; in that case the flag is its own and is
    // left alone.
    if (context && (!context->MainScript || context->MainScript.get() == this)) context->driverStepOn = false;
    if (std::shared_ptr<BrushCode::BrushDraw> painter = m_painter.lock()) painter->Release();
    // The registration is unbound; a level left before the start must not leave it pointing here.
    if (EventManager* bus = EventManager::Instance())
        bus->DetachListener(EEventType::Game_Playing, EventHandle::Bind(this, &MainScript::On_Game_Playing));
}

// Resumes the timeline that TimelinePause held. It detaches itself first, so it answers one
// Game_Playing per level.
bool MainScript::On_Game_Playing(IEvent&) {
    if (EventManager* bus = EventManager::Instance())
        bus->DetachListener(EEventType::Game_Playing, EventHandle::Bind(this, &MainScript::On_Game_Playing));
    if (m_timelinePlayer) m_timelinePlayer->Play();
    return true;
}

void MainScript::Initial() {
    context->Initial();
    context->player = std::make_shared<PlayerCode::Player>();
    context->PlayTouch = std::make_shared<PlayTouchLeftRightA>();
    context->player->m_bEnable = false;
    context->BrushDraw = std::make_shared<BrushCode::BrushDraw>();
    m_painter = context->BrushDraw;
    context->BrushRiseList = std::make_shared<BrushCode::BrushRiseList>();
    // Comes last because the timeline's markers act on the objects built above and skip those that
    // are absent.
    PlayTimeline(0);
}

void MainScript::Update() {
    // Ticked before the enable check, since timers have to run while the step is off:
    // UIController's canvas poll and the delayed fail text both depend on it.
    MoxUtils::GTimer::GetInstance()->OnUpdate();
    if (!m_bEnable) return;
    // Steering goes before the player, so a target set from this frame's finger travel is already
    // eased towards in the same frame.
    if (context->PlayTouch) context->PlayTouch->OnUpdate();
    if (context->player) context->player->OnUpdate();
    if (context->BrushRiseList) context->BrushRiseList->OnUpdate();
    if (engine::Input::GetKeyDown(engine::KeyCode::Q)) {
        if (GameController* game = GameController::Instance()) game->GameWin();
    }
}

void MainScript::SetEnable(bool b) {
    m_bEnable = b;
    // Before Start has run the member is still null, hence the fallback to the singleton.
    Context* shared = context ? context : Context::GetInstance();
    if (!shared->MainScript || shared->MainScript.get() == this) shared->driverStepOn = b;
}

// Reached from marker 1 and from UIController::DoClick. The runner moves from here on, as
// Player::DoStart sets its enable flag.
void MainScript::DoStart() {
    SetEnable(true);
    if (context->player) context->player->DoStart();
    if (context->BrushDraw) context->BrushDraw->InitStep1();
    if (context->BrushRiseList) context->BrushRiseList->Initial();
}

// Index 0 is the intro and 1 to 3 answer the end triggers. If the player, its data or the asset is
// missing, the method returns before touching what is currently set to play.
void MainScript::PlayTimeline(int i) {
    engine::Debug::Log("PlayTimeline:" + std::to_string(i));
    if (!m_timelinePlayer) {
        engine::Debug::LogError("MainScript on '" + gameObject()->name() +
                                "': no timeline player to play timeline " + std::to_string(i));
        return;
    }
    Timeline::TimelineData* data = Timeline::TimelineData::Of(m_timelinePlayer->gameObject(), "MainScript");
    if (!data) return;
    std::shared_ptr<const engine::TimelineAsset> asset = data->GetTimeline(i);
    if (!asset) return;
    m_timelinePlayer->SetPlayableAsset(asset);
    m_timelinePlayer->Play();
}

void MainScript::OnTimeline(int nValue) {
    switch (nValue) {
        case 1:
            DoStart();
            break;
        case 2:
            if (context->BrushDraw) context->BrushDraw->InitStep2();
            if (context->player) {
                context->player->m_bEnable = true;
                context->player->m_bEnableX = true;
            }
            break;
        case 3:
            if (GameController* game = GameController::Instance()) game->GameWin();
            break;
        default:
            break;
    }
}

// The painter half of OnTimeline(2) alone; the player's flags stay as they are.
void MainScript::OnTimelineDecalLogo() {
    if (BrushCode::BrushDraw* painter = Context::GetInstance()->BrushDraw.get()) painter->InitStep2();
}

void MainScript::TimelinePause() {
    // A start pressed before the intro reached this marker has already come: holding here would
    // wait for a Game_Playing that never comes again.
    const GameController* game = engine::FindObjectOfType<GameController>();
    if (game && game->GameState() == EGameState::GamePlaying) return;
    // With SetupGame::IsStart false nothing is held and the intro runs straight through.
    if (SetupGame::IsStart && m_timelinePlayer) m_timelinePlayer->Pause();
}

void MainScript::OnTimelineDebugLog() {
    engine::Debug::Log("OnTimelineDebugLog");
}

void MainScript::OnColliderListener(ColliderListenerType type) {
    PlayerCode::Player* player = context ? context->player.get() : nullptr;
    switch (type) {
        case ColliderListenerType::GameEnd1:
            if (player) {
                // Blocking steering only freezes the target. Without this call she would go on
                // easing towards the last finger position. Her enable flag stays on, so she still
                // runs forward during timeline 1, whereas the other two ends stop her entirely.
                player->MoveZero();
                player->m_bEnableX = false;
            }
            PlayTimeline(1);
            break;
        case ColliderListenerType::GameEnd2:
            if (player) player->m_bEnable = false;
            PlayTimeline(2);
            break;
        case ColliderListenerType::GameEnd3:
            if (player) player->m_bEnable = false;
            PlayTimeline(3);
            break;
        case ColliderListenerType::GameStart:
            break;
    }
}

void MainScript::SetGameResult(bool bWinOrLost) {
    if (!context) context = Context::GetInstance();
    if (bWinOrLost) {
        if (context->player) context->player->PlayAnim(PlayerCode::AnimType::Stand);
        context->gameResult = GameResultType::Win;
    } else {
        context->gameResult = GameResultType::Lost;
        // The timer's callback keeps its own shared pointer, so the interface lives until the
        // delay is over. A level without one shows nothing.
        std::shared_ptr<Huewave::UIController> ui = context->UIController;
        float delay = context->DataConfig ? context->DataConfig->playerDieDelay : 3.5f;
        MoxUtils::GTimer::GetInstance()->SetTimer(delay, engine::Delegate<void()>([ui] {
                                                      if (ui) ui->ShowFail();
                                                  }),
                                                  false);
    }
    // The state changes at once, even though the fail text comes after the delay. Until then
    // m_nShowResult is 0 and OnClick_Text_Win refuses taps.
    Context::GetInstance()->SetGameState(GameStateType::Finish);
}

}  // namespace Huewave
