/*
 * Runs scene changes to their end in a headless world and judges them by what remains: the loaded
 * scenes, the order of the logged lines and the callbacks that fired. The fixture copies each log
 * message into one vector; a test arms callbacks on the controller singleton, calls StartChange,
 * steps the world with Finish and then searches that vector. End callbacks have to be set before
 * StartChange, because a request takes them with it. Routines started on the controller beforehand
 * reach into the loading screen while the change is under way. One test steps the loading screen
 * alone, without the controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Slider.h"
#include "foundation/Debugger.h"
#include "framework/ChangeSceneLoading.h"
#include "framework/SceneChangeController.h"

namespace {

// Collects what the change writes to the log stream, and the loading bar's values.
class ChangeFixture : public ::testing::Test {
protected:
    // The world is made without a scene, so Sandbox is the one scene a test starts from. It is
    // loaded after the listener is attached, so what it logs is collected too.
    void SetUp() override {
        BK::Debugger::SetSwitches(true, true);
        // Kept as a member because TearDown has to hand the same delegate to Remove.
        m_listener = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>(
            [this](const std::string& m, const std::string&, engine::LogType) { lines.push_back(m); });
        engine::Application::logMessageReceived.Add(m_listener);
        engine::SceneManager::LoadScene("Sandbox");
    }
    void TearDown() override {
        // The event is static and the delegate captures the fixture, so a listener left here would
        // let a later log line write into a destroyed vector.
        engine::Application::logMessageReceived.Remove(m_listener);
        BK::Debugger::SetSwitches(false, true);
    }
    // Names come in index order, so comparing with {"Level_1", "GameUI"} also fails when the two
    // scenes are loaded the other way round.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
            out.push_back(engine::SceneManager::GetSceneAt(i)->name());
        return out;
    }
    bool Logged(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Index of the first line containing `part`, or -1.
    int LineOf(const std::string& part) const {
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    // Steps until no change runs (bounded).
    void Finish() {
        // ASSERT_TRUE returns from this helper only. After a timeout the calling test goes on, and
        // its own checks fail as well.
        ASSERT_TRUE(w.StepUntil(
            [] {
                // Looked up anew at each check. A missing controller counts as not finished, so
                // the wait runs into its bound instead of dereferencing null.
                auto* c = engine::FindObjectOfType<SceneChangeController>();
                return c && !c->IsChanging();
            },
            600));
    }

    // Members are destroyed in reverse order, so `lines` goes before the world. Removing the
    // listener in TearDown keeps anything logged while the world is destroyed away from the
    // vector.
    engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false}};
    std::vector<std::string> lines;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> m_listener;
};

TEST_F(ChangeFixture, ReplacesTheScenesThroughTheLoadingSceneInStepOrder) {
    std::vector<float> bar;
    bool loadingActiveBeforeUnload = false;
    auto* change = SceneChangeController::Instance();
    // Watch the bar and the active scene from the loading screen as it appears.
    auto watch = [&]() -> engine::Routine {
        // The captured references live in the closure, not in the routine's frame. `watch` is a
        // named local that outlives the stepping in Finish; a temporary lambda would leave them
        // dangling after this first suspension.
        co_await engine::WaitUntil([] { return engine::FindObjectOfType<ChangeSceneLoading>() != nullptr; });
        auto* screen = engine::FindObjectOfType<ChangeSceneLoading>();
        // The listener hears only later changes, so the starting value is recorded by hand. It is
        // the 0.0 at the front of the expected list.
        bar.push_back(screen->SliderValue());
        screen->m_loadSlider->onValueChanged.Add(
            engine::Delegate<void(float)>([&](float v) { bar.push_back(v); }));
    };
    // Looks at the active scene at the very moment Sandbox goes, which can't be told from the
    // scenes left at the end.
    engine::Delegate<void(engine::Scene*)> onUnload([&](engine::Scene* s) {
        if (s->name() == "Sandbox")
            loadingActiveBeforeUnload = engine::SceneManager::GetActiveScene()->name() == "GameLoading";
    });
    engine::SceneManager::sceneUnloaded.Add(onUnload);
    // Started before the change, so that it is already polling when the loading screen appears and
    // misses no step of the bar.
    change->StartRoutine(watch());
    change->StartChange({"Level_1", "GameUI"});
    Finish();
    // The delegate refers to a local of this test and must not stay on the static event.
    engine::SceneManager::sceneUnloaded.Remove(onUnload);

    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Level_1", "GameUI"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level_1");
    EXPECT_TRUE(loadingActiveBeforeUnload);
    // The whole sequence is compared, so a repeated value or an extra step of the bar fails as
    // much as a missing one.
    EXPECT_EQ(bar, (std::vector<float>{0.0f, 0.1f, 0.2f, 0.5f, 0.8f, 1.0f}));
    const char* order[] = {"[dak]开始切换场景",     "[dak]加载loading场景",         "LoadingScene:progress:",
                           "[dak]卸载资源缓存",     "[dak]卸载当前场景,场景数量:2", "加载新场景:2",
                           "[dak]准备完成场景加载", "[dak]完成新场景加载:2",        "[dak]卸载loading场景",
                           "[dak]切换场景完成"};
    // LineOf gives -1 for a missing step, which fails even against this start value. `last` then
    // becomes -1 as well, so the steps after it are not reported for the same gap.
    int last = -1;
    for (const char* step : order) {
        const int at = LineOf(step);
        EXPECT_GT(at, last) << step;
        last = at;
    }
}

// A routine as a free function: its frame must not refer to a temporary closure.
engine::Routine CountAfterAFrame(int& counter) {
    // The increment comes one frame late, so a count of 1 shows that the change keeps stepping the
    // routine and does not merely start it. `counter` is held by reference and must outlive the
    // routine.
    co_await engine::NextFrame{};
    ++counter;
}

TEST_F(ChangeFixture, CallbacksRunOnceAndTheirErrorsAreLoggedWithoutStoppingTheChange) {
    // Every callback set here except the routine throws, and the new scenes must still arrive. The
    // second change then separates the lasting callback from the single-use ones: `mid` goes to 2
    // while `finish` stays at 1.
    auto* change = SceneChangeController::Instance();
    int mid = 0, finish = 0, after = 0;
    change->m_loadSceneMidAction = engine::Delegate<void()>([&] {
        ++mid;
        throw std::runtime_error("mid failed");
    });
    change->m_loadSceneFinish = engine::Delegate<void()>([&] { throw std::runtime_error("finish failed"); });
    change->m_asyncLoadSceneFinish = CountAfterAFrame(after);
    change->m_finish = engine::Delegate<void()>([&] {
        ++finish;
        throw std::logic_error("end failed");
    });
    change->StartChange({"Level_1", "GameUI"});
    Finish();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Level_1", "GameUI"}));
    // The expected text holds both the exception's type and its message, so neither may be lost on
    // the way to the log.
    EXPECT_TRUE(Logged("[dak]加载场景中回调报错:std::runtime_error: mid failed"));
    EXPECT_TRUE(Logged("[dak]加载场景结束前,回调报错,std::runtime_error: finish failed"));
    EXPECT_TRUE(Logged("[dak]加载场景结束,回调报错,std::logic_error: end failed"));
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(change->m_loadSceneFinish);
    EXPECT_FALSE(change->m_finish);
    EXPECT_FALSE(change->m_asyncLoadSceneFinish.Valid());
    ASSERT_TRUE(change->m_loadSceneMidAction) << "the mid callback stays for later changes";

    // No callback is set again here. The mid callback throws a second time, so an earlier throw
    // must not have disarmed it.
    change->StartChange({"Level_2", "GameUI"});
    Finish();
    EXPECT_EQ(mid, 2);
    EXPECT_EQ(finish, 1);
}

TEST_F(ChangeFixture, ASecondRequestDuringAChangeRunsAfterItWithItsOwnEndCallback) {
    auto* change = SceneChangeController::Instance();
    std::vector<std::string> ends;
    // The callback notes the active scene when it runs. "first:Level_1" therefore shows that the
    // first change ended before the queued one replaced its scenes.
    change->m_finish = engine::Delegate<void()>(
        [&] { ends.push_back("first:" + engine::SceneManager::GetActiveScene()->name()); });
    change->StartChange({"Level_1", "GameUI"});
    w.Step(2);
    // Set while the first change is running. The first request already holds its own callback, so
    // this assignment belongs to the next request and does not overwrite "first".
    change->m_finish = engine::Delegate<void()>(
        [&] { ends.push_back("second:" + engine::SceneManager::GetActiveScene()->name()); });
    // True means accepted, not started: the request waits in the queue, whose length is then 1.
    EXPECT_TRUE(change->StartChange({"Level_2", "GameUI"}));
    EXPECT_EQ(change->QueuedChanges(), 1u);
    EXPECT_TRUE(Logged("[dak]a scene change is running"));
    // A refused request takes its end callback with it.
    change->m_finish = engine::Delegate<void()>([&] { ends.push_back("refused"); });
    EXPECT_FALSE(change->StartChange({"Level_99", "GameUI"}));
    // One call covers both changes, so IsChanging has to stay true at every step between the first
    // change and the queued one.
    Finish();
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Level_2", "GameUI"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"first:Level_1", "second:Level_2"}));
}

// Adds a throwing listener to the loading bar as soon as the loading screen is there.
engine::Routine BreakTheBar() {
    co_await engine::WaitUntil([] { return engine::FindObjectOfType<ChangeSceneLoading>() != nullptr; });
    engine::FindObjectOfType<ChangeSceneLoading>()->m_loadSlider->onValueChanged.Add(
        engine::Delegate<void(float)>([](float) { throw std::runtime_error("bar failed"); }));
}

// Throws after a suspension, so the exception comes out of a resumed routine and not out of the
// call that created it.
engine::Routine ThrowAfterAFrame() {
    co_await engine::NextFrame{};
    throw std::runtime_error("routine failed");
}

// Whatever goes wrong in a change, it ends with the loading scene gone and the next change runs.
TEST_F(ChangeFixture, AnyFailureEndsTheChangeAndTheNextOneRuns) {
    auto* change = SceneChangeController::Instance();
    // One way to fail. `arm` installs it just before StartChange, and `errorLine` is a part of the
    // log line it must produce.
    struct Case {
        const char* what;
        std::function<void()> arm;
        const char* errorLine;
        bool completes;  // the failed change still reaches its new scenes
    };
    // An int and a string literal do not derive from std::exception, so a handler for that type
    // alone would let them through. They have no what() text either, which is why those expected
    // lines stop at the prefix.
    const Case cases[] = {
        {"mid callback throws a non-std value",
         [&] { change->m_loadSceneMidAction = engine::Delegate<void()>([] { throw 7; }); },
         "[dak]加载场景中回调报错:", true},
        {"exit callback throws a non-std value",
         [&] { change->m_loadSceneFinish = engine::Delegate<void()>([] { throw 7; }); },
         "[dak]加载场景结束前,回调报错,", true},
        {"end callback throws a non-std value",
         [&] { change->m_finish = engine::Delegate<void()>([] { throw "end"; }); },
         "[dak]加载场景结束,回调报错,", true},
        {"routine after the exit callback throws",
         [&] { change->m_asyncLoadSceneFinish = ThrowAfterAFrame(); }, "routine failed", true},
        {"a listener on the loading bar throws", [&] { change->StartRoutine(BreakTheBar()); }, "bar failed",
         false},
    };
    const char* next = "Level_2";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a line logged by an earlier case could satisfy the check of a later one.
        lines.clear();
        // What a change that does not complete must leave behind. For the loading bar case, the
        // last one, this is {"Level_3", "GameUI"} from the follow-up change of the case before it.
        const std::vector<std::string> before = Scenes();
        c.arm();
        change->StartChange({"Level_1", "GameUI"});
        Finish();
        // This callback survives a change, so it is disarmed by hand; otherwise it would throw
        // again in the follow-up change.
        change->m_loadSceneMidAction = nullptr;
        EXPECT_TRUE(Logged(c.errorLine));
        EXPECT_EQ(engine::SceneManager::GetSceneByName("GameLoading"), nullptr);
        EXPECT_EQ(Scenes(), (c.completes ? std::vector<std::string>{"Level_1", "GameUI"} : before));
        EXPECT_FALSE(change->m_loadSceneFinish);
        EXPECT_FALSE(change->m_finish);

        bool ended = false;
        change->m_finish = engine::Delegate<void()>([&] { ended = true; });
        change->StartChange({next, "GameUI"});
        Finish();
        EXPECT_TRUE(ended);
        EXPECT_EQ(Scenes(), (std::vector<std::string>{next, "GameUI"}));
        // Alternating keeps the follow-up target different from the scenes the case started with.
        // If the failed change left those in place and the follow-up never ran, the scene check
        // would notice. Comparing with a std::string compares text, not pointers.
        next = next == std::string("Level_2") ? "Level_3" : "Level_2";
    }
}

TEST_F(ChangeFixture, ALoadingSceneWithoutALoadingScreenIsWaitedForThenLeftOut) {
    auto* change = SceneChangeController::Instance();
    change->m_loadingSceneName = "Level_3";  // a scene without ChangeSceneLoading
    change->StartChange({"Level_1", "GameUI"});
    // The controller has to give up waiting for the screen by itself, within the bound that Finish
    // sets.
    Finish();
    EXPECT_TRUE(Logged("[dak]the loading scene 'Level_3' has no ChangeSceneLoading; going on without it"));
    // Level_3 is not in the list, so the scene used for loading is removed even though no screen
    // was found in it.
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Level_1", "GameUI"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Level_1");
}

// Switches the loading screen off as soon as it is there, so that it never moves on.
engine::Routine StopTheScreen() {
    co_await engine::WaitUntil([] { return engine::FindObjectOfType<ChangeSceneLoading>() != nullptr; });
    engine::FindObjectOfType<ChangeSceneLoading>()->SetEnabled(false);
}

TEST_F(ChangeFixture, ALoadingScreenThatStopsIsWaitedForThenLeftOut) {
    auto* change = SceneChangeController::Instance();
    // Has to be polling before the change starts, so that the screen is switched off before it can
    // reach Stay.
    change->StartRoutine(StopTheScreen());
    change->StartChange({"Level_1", "GameUI"});
    Finish();
    EXPECT_TRUE(Logged("[dak]the loading screen did not reach Stay"));
    EXPECT_EQ(Scenes(), (std::vector<std::string>{"Level_1", "GameUI"}));
}

TEST_F(ChangeFixture, OnlyAMidCallbackAddsAFrameBetweenTheUnloadsAndTheLoads) {
    auto* change = SceneChangeController::Instance();
    // Frames from the last old scene going to the "加载新场景" line.
    auto framesBetween = [&](const char* next) {
        // The last unload counts, not the first: the first run replaces one old scene, the second
        // run replaces two.
        int unloadedAt = -1, loadingAt = -1;
        engine::Delegate<void(engine::Scene*)> onUnload([&](engine::Scene* s) {
            // The loading scene is unloaded later in the same change and would overwrite the frame
            // wanted here.
            if (s->name() != "GameLoading") unloadedAt = engine::Time::frameCount();
        });
        engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> onLine(
            [&](const std::string& m, const std::string&, engine::LogType) {
                if (m.find("加载新场景:") != std::string::npos) loadingAt = engine::Time::frameCount();
            });
        engine::SceneManager::sceneUnloaded.Add(onUnload);
        engine::Application::logMessageReceived.Add(onLine);
        change->StartChange({next, "GameUI"});
        Finish();
        engine::SceneManager::sceneUnloaded.Remove(onUnload);
        engine::Application::logMessageReceived.Remove(onLine);
        return loadingAt - unloadedAt;
    };
    // The baseline is measured, not written as a number, so the test does not depend on how many
    // frames the other steps take.
    const int without = framesBetween("Level_1");
    // An empty callback is enough, as its presence and not its work costs the frame.
    change->m_loadSceneMidAction = engine::Delegate<void()>([] {});
    EXPECT_EQ(framesBetween("Level_2"), without + 1);
}

TEST(ChangeSceneLoading, ComesInOverTwoFramesAndGoesOutOnceTheBarIsFull) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    auto* screen = w.Create("Loading")->AddComponent<ChangeSceneLoading>();
    auto* bar = w.Create("Bar")->AddComponent<engine::ui::Slider>();
    screen->m_loadSlider = bar;
    using S = ChangeSceneLoading::ELoadingSceneState;
    // Frames alone do not start the entry; the state stays None until StartIn is called.
    w.Step(3);
    EXPECT_EQ(screen->m_loadingSceneState, S::None);
    // One step leads to InFinish and a second to Stay. Further frames change nothing, because
    // leaving needs StartOut.
    screen->StartIn();
    w.Step();
    EXPECT_EQ(screen->m_loadingSceneState, S::InFinish);
    w.Step();
    EXPECT_EQ(screen->m_loadingSceneState, S::Stay);
    w.Step(3);
    EXPECT_EQ(screen->m_loadingSceneState, S::Stay);

    // With the bar at 0.8 the exit is requested but held for three frames. Setting it to 1.0 lets
    // the next frame finish.
    screen->SetSliderValue(0.8f);
    screen->StartOut();
    w.Step(3);
    EXPECT_EQ(screen->m_loadingSceneState, S::StartOut) << "a bar short of full holds the exit";
    screen->SetSliderValue(1.0f);
    w.Step();
    EXPECT_EQ(screen->m_loadingSceneState, S::OutFinish);

    screen->m_loadSlider = nullptr;
    screen->StartOut();
    w.Step();
    EXPECT_EQ(screen->m_loadingSceneState, S::OutFinish) << "without a bar the exit does not wait";
}

TEST_F(ChangeFixture, AnEmptyListOrAnUnknownSceneLeavesTheCurrentScenes) {
    auto* change = SceneChangeController::Instance();
    // GameUI is loadable in the other tests, yet one bad name beside it refuses the whole list. A
    // name with a path in it is refused in the same way.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{}, {"Level_99", "GameUI"}, {"../Level_1", "GameUI"}}) {
        lines.clear();
        change->StartChange(bad);
        // Checked before any step, so the refusal happens inside the call. The five frames that
        // follow show that nothing was left scheduled.
        EXPECT_FALSE(change->IsChanging());
        w.Step(5);
        EXPECT_EQ(Scenes(), (std::vector<std::string>{"Sandbox"}));
        EXPECT_TRUE(Logged("[dak]StartChange:"));
    }
}

}  // namespace
