/*
 * Loads real level scenes into a headless world and checks how the driver carries a run from its
 * set-up through its timelines to the win. A test loads a scene, steps frames until the driver has
 * built the run on the shared Context, then either lets the level play by itself or calls the
 * driver's hooks directly. Results are read from three places: the Context with its runner and
 * steering, the GameController's state, and the captured console lines, whose "PlayTimeline:N"
 * entries give the order of the timelines. The Context, the controller and the start-up flag are
 * process-wide, so set-up order and clean-up matter between loads and between tests.
 */
#include "game/driver/MainScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/timeline/TimelinePlayer.h"
#include "flow/EventManager.h"
#include "game/components/CameraManager.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/NodeStore.h"
#include "game/player/PlayTouchLeftRightA.h"
#include "game/player/Player.h"
#include "statemachine/GameController.h"
#include "statemachine/SetupGame.h"

namespace {

using namespace Huewave;

// Console lines of the test, with their type.
struct LogCapture {
    // Grows for the whole life of the fixture, so counts and lists cover everything logged since
    // the test began, not only since the last step.
    std::vector<std::pair<std::string, engine::LogType>> lines;
    // Kept as a member so that Remove() gets the same delegate that Add() got. The lambda holds
    // this, so the object must stay at its address while it is registered.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> h =
        [this](const std::string& m, const std::string&, engine::LogType t) { lines.emplace_back(m, t); };
    LogCapture() { engine::Application::logMessageReceived.Add(h); }
    ~LogCapture() { engine::Application::logMessageReceived.Remove(h); }
    int Count(const std::string& text) const {
        // Counts lines that contain the text anywhere, so a prefix or added detail in the message
        // does not matter.
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.first.find(text) != std::string::npos;
        }));
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.second == engine::LogType::Error) out.push_back(l.first);
        return out;
    }
    // The driver's "PlayTimeline:N" lines, in order.
    std::vector<std::string> Timelines() const {
        std::vector<std::string> out;
        // rfind with start position 0 can match only at the front of the line, which makes it a
        // starts-with test: a line that merely mentions "PlayTimeline:" further on is left out.
        for (const auto& l : lines)
            if (l.first.rfind("PlayTimeline:", 0) == 0) out.push_back(l.first);
        return out;
    }
};

class MainScriptTest : public ::testing::Test {
protected:
    // No scene is made up front because each test loads its own. The world is declared before the
    // log, so the log registers after the world is up and unregisters before the world goes.
    engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false}};
    LogCapture log;

    // The flag is static and the start-up sets it; left on, it would make the next test's level
    // behave as if it had come from the start-up.
    void TearDown() override { SetupGame::IsStart = false; }
    // Looked up on each call instead of being cached, so a helper never works on an instance from
    // before a reload.
    Context* ctx() { return Context::GetInstance(); }
    MainScript* driver() { return ctx()->MainScript.get(); }
    // A missing controller counts as not won, which lets StepUntil poll this from the first frame
    // after a load.
    bool Won() {
        GameController* game = engine::FindObjectOfType<GameController>();
        return game && game->GameState() == EGameState::GameWin;
    }
    // Reads the world position without null checks, so it may be called only once a level with its
    // NodeStore and Node_Move is up.
    float MoveZ() { return ctx()->NodeStore->Node_Move->transform()->position().z; }
    engine::TimelinePlayer* Timeline() { return driver()->m_timelinePlayer.get(); }
};

// Opened without the start-up, the level needs no GamePlaying(): stepping frames is all the test
// does between load and win.
TEST_F(MainScriptTest, ALevelOpenedOnItsOwnRunsStraightThroughToTheWin) {
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    // Five frames of 1/60 s are 0.083 s, just short of the 0.1 s delay; the five after the first
    // checks make 0.167 s and pass it.
    w.Step(5);
    ASSERT_TRUE(driver());
    EXPECT_FALSE(driver()->IsEnable());
    EXPECT_FALSE(ctx()->player) << "the run is built 0.1 s after the driver starts";
    w.Step(5);
    ASSERT_TRUE(ctx()->player);
    EXPECT_FALSE(ctx()->player->m_bEnable);
    EXPECT_EQ(ctx()->gameState, GameStateType::Menu);
    ASSERT_TRUE(ctx()->CameraManager);
    EXPECT_EQ(ctx()->CameraManager->m_camGroup.size(), 5u) << "every child of Node_CamGroup, in order";
    EXPECT_TRUE(ctx()->CameraManager->m_rigBrain);
    EXPECT_TRUE(ctx()->TemplateRes);

    ASSERT_TRUE(w.StepUntil([&] { return driver()->IsEnable(); }, 200)) << "OnTimeline(1) starts the run";
    EXPECT_TRUE(ctx()->player->m_bEnable);
    // Sampled only once the driver is enabled, so the difference holds nothing but full-speed
    // frames.
    const float z0 = MoveZ();
    w.Step(60);
    // Sixty frames are 1 s, or 50 units of 0.02 s, and 50 * 0.3 = 15.
    EXPECT_NEAR(MoveZ() - z0, 15.0f, 0.05f) << "0.3 per 0.02 s of game time";

    // The limit of 1500 frames is 25 s of game time; a run that never reaches the win fails here
    // instead of hanging.
    ASSERT_TRUE(w.StepUntil([&] { return Won(); }, 1500));
    EXPECT_EQ(log.Timelines(),
              (std::vector<std::string>{"PlayTimeline:0", "PlayTimeline:1", "PlayTimeline:2"}));
    EXPECT_FALSE(ctx()->player->m_bEnable) << "the second end trigger stops the runner";
    EXPECT_FALSE(ctx()->player->m_bEnableX) << "the first end trigger takes the steering off";
    // gtest evaluates the streamed message only when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(MainScriptTest, FromTheStartUpTheRunHoldsAtThePauseMarkerUntilPlaying) {
    ASSERT_NE(engine::SceneManager::LoadScene("Startup"), nullptr);
    // No level is named here: these 400 frames, about 6.7 s, cover the start-up, the level it
    // opens and the timeline's way to its marker at 1.5 s.
    w.Step(400);
    ASSERT_TRUE(SetupGame::IsStart);
    ASSERT_TRUE(driver());
    ASSERT_NE(Timeline(), nullptr);
    EXPECT_EQ(Timeline()->state(), engine::PlayState::Paused);
    EXPECT_NEAR(Timeline()->time(), 1.5, 0.05) << "held at the pause marker";
    EXPECT_FALSE(driver()->IsEnable());
    EXPECT_EQ(GameController::Instance()->GameState(), EGameState::GamePrepare);
    // Taken while the timeline is held, so the distance checked after the win is that of the run
    // alone.
    const float z0 = MoveZ();

    // What the prepare panel's start button does.
    GameController::Instance()->GamePlaying();
    w.Step();
    EXPECT_EQ(Timeline()->state(), engine::PlayState::Playing);
    ASSERT_TRUE(w.StepUntil([&] { return driver()->IsEnable(); }, 60));
    GameController::Instance()->GamePlaying();  // the driver listened once per level
    ASSERT_TRUE(w.StepUntil([&] { return Won(); }, 1500));
    EXPECT_GT(MoveZ(), z0 + 100);
    // The exact list also shows that the second GamePlaying() played no timeline a second time.
    EXPECT_EQ(log.Timelines(),
              (std::vector<std::string>{"PlayTimeline:0", "PlayTimeline:1", "PlayTimeline:2"}));
}

TEST_F(MainScriptTest, ASecondLevelInTheSameProcessRebuildsTheRunOnTheSameContext) {
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    ASSERT_TRUE(w.StepUntil([&] { return Won(); }, 1500));
    Context* first = ctx();
    // These shared pointers keep the first run's objects alive through the reload. Were they
    // freed, a new object could land at an old address and the inequality checks would prove
    // nothing.
    std::shared_ptr<NodeStore> store = first->NodeStore;
    std::shared_ptr<PlayerCode::Player> runner = first->player;
    std::shared_ptr<PlayTouch> steering = first->PlayTouch;
    // Written by hand so that Menu and Unknow after the reload can only come from a reset,
    // whatever the first run left behind.
    first->gameState = GameStateType::Finish;
    first->gameResult = GameResultType::Win;

    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    w.Step(10);
    EXPECT_EQ(ctx(), first);
    EXPECT_NE(ctx()->NodeStore, store);
    EXPECT_NE(ctx()->player, runner);
    EXPECT_NE(ctx()->PlayTouch, steering);
    EXPECT_EQ(ctx()->gameState, GameStateType::Menu);
    EXPECT_EQ(ctx()->gameResult, GameResultType::Unknow);
    EXPECT_FLOAT_EQ(MoveZ(), 0.0f);
    // The static_cast is unchecked and relies on the driver building the A variant; another
    // steering class here would be undefined behaviour.
    EXPECT_FLOAT_EQ(static_cast<PlayTouchLeftRightA&>(*ctx()->PlayTouch).m_tarX, 0.0f);
    // Won() looks at the controller's state alone, so a win still standing from the first level
    // would end the wait below at once. Moving the controller to another state first makes the
    // wait measure the second run.
    GameController::Instance()->GamePrepare();
    ASSERT_TRUE(w.StepUntil([&] { return Won(); }, 1500)) << "the second level runs to its win as well";
}

// Two loads give two drivers that each listen for Game_Playing. A count of 1 shows that the first
// driver's listener went with its level, and the drop to 0 after the event shows that the
// remaining one listens only once.
TEST_F(MainScriptTest, ALevelLeftBeforeTheStartLeavesNoListenerBehind) {
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    w.Step(10);
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);  // restarted before the start
    w.Step(10);
    EXPECT_EQ(EventManager::Instance()->ListenerCount(static_cast<int>(EEventType::Game_Playing)), 1u);
    GameController::Instance()->GamePlaying();
    w.Step();
    EXPECT_EQ(EventManager::Instance()->ListenerCount(static_cast<int>(EEventType::Game_Playing)), 0u);
}

TEST_F(MainScriptTest, AStoredForwardSpeedOverrideReachesTheRunner) {
    // Has to be stored before the load, because the config and then the runner take the value
    // while the level is set up.
    engine::Prefs::SetFloat("DebugProp_playerSpeedForward", 0.6f);
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    w.Step(10);
    ASSERT_TRUE(ctx()->player);
    EXPECT_FLOAT_EQ(ctx()->DataConfig->playerSpeedForward, 0.6f);
    // The runner holds its own speed vector, so the override is checked in both places: in the
    // config and in what the runner took from it.
    EXPECT_FLOAT_EQ(ctx()->player->m_speedForward.z, 0.6f);
    ASSERT_TRUE(w.StepUntil([&] { return driver()->IsEnable(); }, 200));
    const float z0 = MoveZ();
    w.Step(60);
    // The same second of game time as at the level's own speed, now 50 * 0.6 = 30.
    EXPECT_NEAR(MoveZ() - z0, 30.0f, 0.1f);
    // Stored preferences are not part of the scene, so the key is taken out again to keep later
    // tests at their normal speed.
    engine::Prefs::DeleteKey("DebugProp_playerSpeedForward");
}

TEST_F(MainScriptTest, QWinsOnlyWhileTheRunStepsAndOtherHookValuesDoNothing) {
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    w.Step(10);
    // The driver is set up but not yet enabled, so this press must pass without entering the win.
    w.Key("Q");
    w.Step();
    EXPECT_EQ(log.Count("GameController.GameWin()"), 0);

    // Of the hook values used in these tests only 1 starts the run; 0 and 4 must leave both the
    // driver and the runner off.
    driver()->OnTimeline(0);
    driver()->OnTimeline(4);
    EXPECT_FALSE(driver()->IsEnable());
    EXPECT_FALSE(ctx()->player->m_bEnable);

    // Starts the run directly, without waiting for the timeline to reach its hook.
    driver()->DoStart();
    for (int i = 0; i < 2; ++i) {
        // One press per frame gives two separate key-down edges; two presses before a single step
        // could not be told apart in the count.
        w.Key("Q");
        w.Step();
    }
    EXPECT_EQ(log.Count("GameController.GameWin()"), 2) << "each press enters the win again";
}

TEST_F(MainScriptTest, EndTriggersSteerTheRunnerFlagsBeforeTheirTimelines) {
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    w.Step(10);
    PlayerCode::Player& runner = *ctx()->player;
    driver()->OnTimeline(1);
    // A hook value of 2 during the run must not undo what 1 switched on, as the two flags below
    // show.
    driver()->OnTimeline(2);
    EXPECT_TRUE(runner.m_bEnable);
    EXPECT_TRUE(runner.m_bEnableX);
    // Target and position are made to differ, 3 against 1.5, so that the jump of tar_x to 1.5 can
    // only come from MoveZero.
    runner.tar_x = 3;
    runner.m_Node_Player->SetLocalPosition({1.5f, 0, 0});
    driver()->OnColliderListener(Component::ColliderListenerType::GameStart);
    // Only the level's opening timeline has been logged, so GameStart itself plays none.
    EXPECT_EQ(log.Timelines().size(), 1u);
    driver()->OnColliderListener(Component::ColliderListenerType::GameEnd1);
    EXPECT_FLOAT_EQ(runner.tar_x, 1.5f) << "MoveZero: the target becomes the current position";
    EXPECT_FALSE(runner.m_bEnableX);
    EXPECT_TRUE(runner.m_bEnable);
    // Goes from the first end trigger straight to the third: it stops the runner as the second
    // does, but plays timeline 3 instead of 2.
    driver()->OnColliderListener(Component::ColliderListenerType::GameEnd3);
    EXPECT_FALSE(runner.m_bEnable);
    EXPECT_EQ(log.Timelines(),
              (std::vector<std::string>{"PlayTimeline:0", "PlayTimeline:1", "PlayTimeline:3"}));
    EXPECT_EQ(Timeline()->state(), engine::PlayState::Playing);
}

// Steering reads the step flag from the context: it follows the registered driver only, and goes off
// with that driver's level even while the step was on.
TEST_F(MainScriptTest, TheContextsStepFlagFollowsTheRegisteredDriverAndGoesWithIt) {
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    w.Step(10);
    EXPECT_FALSE(ctx()->driverStepOn);
    ASSERT_TRUE(w.StepUntil([&] { return driver()->IsEnable(); }, 200));
    EXPECT_TRUE(ctx()->driverStepOn);

    // A second driver in the same scene that never becomes the context's MainScript, so its enable
    // changes must not reach the shared flag.
    MainScript* other = w.Create("Other")->AddComponent<MainScript>();
    other->SetEnable(false);
    EXPECT_TRUE(ctx()->driverStepOn) << "a driver the context does not hold leaves the flag";
    driver()->SetEnable(false);
    EXPECT_FALSE(ctx()->driverStepOn);
    // Switched on again so that the flag is true when the scene is left; otherwise the last check
    // would pass without the driver's removal doing anything.
    driver()->SetEnable(true);

    engine::SceneManager::LoadScene("Sandbox");
    w.Step(2);
    EXPECT_FALSE(ctx()->driverStepOn) << "the level's driver went with its scene";
}

TEST_F(MainScriptTest, FaultsOfTheLevelDataAreLoggedWithTheObjectAndTheRunGoesOn) {
    ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
    w.Step(10);
    driver()->PlayTimeline(7);  // beyond timelineAssets
    std::vector<std::string> errors = log.Errors();
    // An ASSERT, since the lines below index errors[0]. It also shows that the level logged no
    // error of its own before the bad index.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("TimelinePlayer"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("7"), std::string::npos) << errors[0];
    w.Step(10);

    // A scene with only the driver: no timeline player, runner nodes or animator.
    engine::SceneManager::LoadScene("Sandbox");
    engine::SceneObject* lone = engine::World::Get().CreateObject("Driver");
    lone->AddComponent<MainScript>();
    // Thirty frames are 0.5 s, well past the 0.1 s set-up delay, so the lone driver has tried to
    // build its run and reported what it lacks.
    w.Step(30);
    errors = log.Errors();
    // Searches the errors vector by reference, so it sees the snapshot taken just above and not
    // lines logged later.
    auto mentions = [&](const std::string& what) {
        return std::any_of(errors.begin(), errors.end(),
                           [&](const std::string& e) { return e.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(mentions("TimelinePlayer"));
    EXPECT_TRUE(mentions("Node_Move"));
    EXPECT_TRUE(mentions("Animator_Girl"));
    // No expectation follows: the test passes if starting, ending and stepping a run without its
    // parts does not crash.
    driver()->DoStart();
    driver()->OnColliderListener(Component::ColliderListenerType::GameEnd2);
    w.Step(10);  // the run steps with what it has
}

}  // namespace
