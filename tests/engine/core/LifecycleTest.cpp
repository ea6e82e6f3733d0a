/*
 * Checks how objects and behaviours are created, enabled, destroyed and carried across scenes, and
 * which hooks run at each point. Most tests build a HeadlessWorld, attach a Recorder and compare
 * the shared Log() with the expected lines. Ref handles show whether an object is still alive,
 * since they turn false once it is destroyed. The log outlives each test, so it is cleared before
 * the part that matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "Recorder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

using hwtest::Log;
using hwtest::Recorder;
using Lines = std::vector<std::string>;

namespace {

TEST(Lifecycle, DeferredDestroyKeepsTheObjectUntilTheEndOfTheFrame) {
    engine::testing::HeadlessWorld w;
    engine::SceneObject* parent = w.Create("Parent");
    engine::SceneObject* child = w.Create("Child");
    child->transform()->SetParent(parent->transform());
    engine::Ref<Recorder> rec = child->AddComponent<Recorder>();
    engine::Ref<engine::SceneObject> childRef = child;

    // Destroying the parent takes the child and its components with it, which is why only the
    // parent is named here.
    engine::Destroy(parent);
    EXPECT_TRUE(childRef) << "a deferred destroy leaves the object alive for the rest of the frame";
    w.Step();
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rec);
    // The ref still knows it once held something, which tells a destroyed object from a ref that
    // was never set.
    EXPECT_TRUE(childRef.WasAssigned());
    EXPECT_EQ(rec.get(), nullptr);
}

TEST(Lifecycle, ImmediateDestroyRunsHooksAndClearsRefsAtOnce) {
    engine::testing::HeadlessWorld w;
    Log().clear();
    engine::Ref<Recorder> rec = w.Create("A")->AddComponent<Recorder>();
    w.Step();
    Log().clear();
    // Nothing waits for the end of a frame here: the hooks have run and the ref is empty when this
    // returns.
    engine::DestroyImmediate(rec->gameObject());
    EXPECT_FALSE(rec);
    EXPECT_EQ(Log(), (Lines{"R.OnDisable", "R.OnDestroy"}));
    w.Step();
    EXPECT_EQ(Log().size(), 2u) << "a destroyed behaviour gets no Update";
}

TEST(Lifecycle, DestroyAfterSecondsWaitsForScaledTimeThenTearsDownAtTheFrameEnd) {
    engine::testing::HeadlessWorld w;  // 1/60 s a frame
    engine::Time::SetTimeScale(0.5f);
    engine::Ref<Recorder> timed = w.Create("Timed")->AddComponent<Recorder>();
    engine::Ref<engine::SceneObject> timedObject = timed->gameObject();
    // At half speed a frame adds 1/120 s: 29 frames make 0.242 s, short of the delay, and 30 make
    // 0.25 s.
    engine::Destroy(timedObject.get(), 0.245f);  // due within the 30th frame at half speed
    w.Step(29);
    EXPECT_TRUE(timedObject);
    // Leaves only the lines of the frame in which the delay runs out.
    Log().clear();
    w.Step();
    EXPECT_FALSE(timedObject);
    EXPECT_EQ(Log(), (Lines{"R.Update", "R.LateUpdate", "R.OnGUI", "R.OnDisable", "R.OnDestroy"}))
        << "the frame at which the time is up still runs, the teardown comes at its end";
}

// A zero, negative or NaN delay acts like a plain deferred destroy: the object goes at the end of
// the next frame.
TEST(Lifecycle, DestroyAfterSecondsCases) {
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float seconds;
        int framesAlive;  // frames the object survives after the call
    } kCases[] = {
        {"no delay", 0.0f, 0},
        {"negative", -1.0f, 0},
        {"not a number", kNaN, 0},
        {"within the first frame", 0.5f / 60, 0},
        {"within the tenth frame", 9.5f / 60, 9},
    };
    for (const auto& c : kCases) {
        engine::testing::HeadlessWorld w;
        engine::Ref<engine::SceneObject> o = w.Create("O");
        engine::Destroy(o.get(), c.seconds);
        int alive = 0;
        // Counts the steps until the object is gone, including the one that ends it, hence the
        // minus one below. A delay of 9.5 frames ends in the tenth, so alive is 10 and the result
        // 9. The limit of 100 turns an object that never dies into a failed check instead of an
        // endless loop.
        for (; alive < 100 && o; ++alive)
            w.Step();
        EXPECT_EQ(alive - 1, c.framesAlive) << c.what;
    }
}

TEST(Lifecycle, DestroyAfterSecondsOfAComponentOrOfWhatIsGoneAlready) {
    engine::testing::HeadlessWorld w;
    engine::SceneObject* host = w.Create("Host");
    engine::Ref<Recorder> component = host->AddComponent<Recorder>();
    engine::Destroy(component.get(), 0.1f);
    engine::Ref<Recorder> twice = w.Create("Twice")->AddComponent<Recorder>();
    twice->tag = "T";
    engine::Destroy(twice->gameObject(), 0.5f);
    // The shorter, later request ends the object at 0.1 s; the one for 0.5 s then comes due with
    // its target already gone.
    engine::Destroy(twice->gameObject(), 0.1f);
    engine::Ref<Recorder> early = w.Create("Early")->AddComponent<Recorder>();
    early->tag = "E";
    engine::Destroy(early->gameObject(), 0.5f);
    // This one takes effect at the end of the first frame, well ahead of the 0.5 s request.
    engine::Destroy(early->gameObject());
    Log().clear();
    // One second, longer than the longest delay, so every request has come due. The counts below
    // check that none of them tears an object down twice.
    w.Step(60);
    EXPECT_FALSE(component);
    EXPECT_TRUE(IsAlive(host)) << "destroying a component leaves its object";
    EXPECT_FALSE(twice) << "the request that comes due first wins";
    EXPECT_FALSE(early);
    for (const char* tag : {"R", "T", "E"})
        EXPECT_EQ(std::count(Log().begin(), Log().end(), std::string(tag) + ".OnDestroy"), 1) << tag;
}

// The set of hooks a type overrides is worked out at compile time, and an override must count even
// where it is not public. If it were missed, the behaviour would silently get no calls.
TEST(Lifecycle, HooksOverriddenAsProtectedOrPrivateAreStillCalled) {
    class Hidden : public Recorder {
    protected:
        void Update() override { Rec("Update"); }
        void LateUpdate() override { Rec("LateUpdate"); }

    private:
        void OnGUI() override { Rec("OnGUI"); }
    };
    class UpdateOnly : public engine::Behaviour {
    public:
        void Update() override {}
    };
    static_assert(engine::Behaviour::HooksOf<Hidden>() == engine::Behaviour::kAllHooks);
    static_assert(engine::Behaviour::HooksOf<UpdateOnly>() ==
                  engine::Behaviour::HookBit(engine::Behaviour::Hook::Update));

    engine::testing::HeadlessWorld w;
    w.Create("A")->AddComponent<Hidden>();
    w.Step();
    // Drops the lines of waking and starting, so the second frame shows just the hooks that run
    // each frame.
    Log().clear();
    w.Step();
    EXPECT_EQ(Log(), (Lines{"R.Update", "R.LateUpdate", "R.OnGUI"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    engine::testing::HeadlessWorld w;
    Log().clear();
    engine::SceneObject* o = w.Create("A");
    // The object is inactive before the component is added, so Awake is held back instead of
    // running inside AddComponent.
    o->SetActive(false);
    auto* rec = o->AddComponent<Recorder>();
    w.Step();
    EXPECT_TRUE(Log().empty());
    // The plain search passes over inactive objects; the one with true includes them.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), rec);
    // Awake and OnEnable run within this call, while Start waits for the next frame.
    o->SetActive(true);
    EXPECT_EQ(Log(), (Lines{"R.Awake", "R.OnEnable"}));
    w.Step();
    EXPECT_EQ(Log(), (Lines{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate", "R.OnGUI"}));
}

TEST(Lifecycle, DeactivatingAParentDisablesTheSubtreeAndStopsItsRoutines) {
    engine::testing::HeadlessWorld w;
    engine::SceneObject* parent = w.Create("P");
    engine::SceneObject* child = w.Create("C");
    child->transform()->SetParent(parent->transform());
    auto* rec = child->AddComponent<Recorder>();
    int ticks = 0;
    auto loop = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    };
    rec->StartRoutine(loop());
    w.Step(2);
    // The count is taken while the loop is still running, so any later rise would mean it outlived
    // the deactivation.
    const int before = ticks;
    Log().clear();
    parent->SetActive(false);
    EXPECT_EQ(Log(), (Lines{"R.OnDisable"}));
    // The child is inactive only through its parent; its own flag stays set, so activating the
    // parent brings it back.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    w.Step(3);
    EXPECT_EQ(ticks, before);
    parent->SetActive(true);
    // Awake is not repeated when the object becomes active again.
    EXPECT_EQ(Log(), (Lines{"R.OnDisable", "R.OnEnable"}));
}

TEST(Lifecycle, DisabledBehaviourStartsOnlyOnceEnabled) {
    engine::testing::HeadlessWorld w;
    Log().clear();
    auto* rec = w.Create("A")->AddComponent<Recorder>();
    // Awake and OnEnable have already run by now, but Start has not: it is held until the
    // behaviour is enabled again, through both frames below.
    rec->SetEnabled(false);
    w.Step(2);
    EXPECT_EQ(Log(), (Lines{"R.Awake", "R.OnEnable", "R.OnDisable"}));
    rec->SetEnabled(true);
    w.Step();
    EXPECT_EQ(Log(), (Lines{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnEnable", "R.Start", "R.Update",
                            "R.LateUpdate", "R.OnGUI"}));
}

// Awake runs inside AddComponent, so the component has to be known to the search before its first
// hook is called. Otherwise found would stay null.
class FindsItselfOnAwake : public engine::Behaviour {
public:
    FindsItselfOnAwake* found = nullptr;
    void Awake() override { found = engine::FindObjectOfType<FindsItselfOnAwake>(); }
};

TEST(Lifecycle, ComponentIsFindableFromItsOwnAwake) {
    engine::testing::HeadlessWorld w;
    auto* c = w.Create("A")->AddComponent<FindsItselfOnAwake>();
    EXPECT_EQ(c->found, c);
}

class Thrower : public engine::Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// An exception from one hook becomes a single log entry of type Exception, carrying the type name
// and the message. The Recorder, added after the Thrower, must still get its Update in that frame.
TEST(Lifecycle, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    std::vector<std::string> errors;
    auto listener = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>(
        [&](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Exception) errors.push_back(m);
        });
    engine::Application::logMessageReceived.Add(listener);
    w.Create("T")->AddComponent<Thrower>();
    Log().clear();
    w.Create("R")->AddComponent<Recorder>();
    w.Step();
    // The listener refers to the local errors list and must not outlive it.
    engine::Application::logMessageReceived.Remove(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("std::runtime_error: boom"), std::string::npos);
    EXPECT_NE(std::find(Log().begin(), Log().end(), "R.Update"), Log().end());
}

TEST(Lifecycle, ObjectsThatSurviveSceneLoadsStayWhenTheSceneIsReplaced) {
    engine::testing::HeadlessWorld w;
    engine::Ref<engine::SceneObject> keep = w.Create("Keep");
    engine::Ref<engine::SceneObject> drop = w.Create("Drop");
    engine::DontDestroyOnLoad(keep.get());
    // Marking the object moves it out of the scene it was made in, and so out of reach of the
    // unload below.
    EXPECT_TRUE(keep->survivesSceneLoads());
    engine::SceneManager::CreateScene("Other");
    auto* scene = engine::SceneManager::GetSceneByName("Test");
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(engine::SceneManager::UnloadSceneAsync("Test"), nullptr);
    // The unload was only requested above; the step carries it out.
    w.Step();
    EXPECT_TRUE(keep);
    EXPECT_FALSE(drop);
    EXPECT_EQ(keep->scene(), engine::World::Get().SurvivingScene());
}

TEST(Lifecycle, TransformPathsAndWorldPoses) {
    engine::testing::HeadlessWorld w;
    engine::SceneObject* a = w.Create("A");
    engine::SceneObject* b = w.Create("B");
    engine::SceneObject* c = w.Create("C");
    // All three objects still stand at the origin, so c keeps a zero offset from b and later moves
    // and turns with it.
    b->transform()->SetParent(a->transform());
    c->transform()->SetParent(b->transform());
    a->transform()->SetPosition({1, 0, 0});
    a->transform()->SetEulerAngles({0, 90, 0});
    // One unit along z in a's frame, turned by a's 90 degrees, becomes one along x: 1 + 1 = 2.
    b->transform()->SetLocalPosition({0, 0, 1});
    // This path starts below a, while SceneObject::Find takes one that begins with the root
    // object's own name.
    EXPECT_EQ(a->transform()->Find("B/C"), c->transform());
    EXPECT_EQ(engine::SceneObject::Find("A/B/C"), c);
    const engine::Vector3 p = b->transform()->position();
    EXPECT_NEAR(p.x, 2.0f, 1e-5f) << "+z rotated 90 degrees about y points along +x";
    EXPECT_NEAR(p.z, 0.0f, 1e-5f);
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().x, 2.0f, 1e-5f) << "re-parenting keeps the world pose";
    EXPECT_NEAR(c->transform()->eulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
