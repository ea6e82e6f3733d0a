/*
 * Checks the order of work within a frame, and the clocks and application events tied to it.
 * Recorder behaviours and the probe systems write to the same Log(), so one list shows how hooks
 * and engine phases interleave. Tests clear that log before the part they compare, because it is
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

using hwtest::Log;
using hwtest::Recorder;

namespace {

// The probes stay registered for the life of the process, so this switch keeps their lines out of
// the logs that other tests compare.
bool g_recordSystems = false;

// Registers one probe for each listed phase from its constructor, which the static s_probes runs
// before any test starts.
struct SystemProbes {
    SystemProbes() {
        using engine::FramePhase;
        // The first entry spells out std::pair because the bare braces after it have no type to
        // deduce from.
        for (auto [phase, name] : {std::pair{FramePhase::Input, "sys.Input"},
                                   {FramePhase::Physics, "sys.Physics"},
                                   {FramePhase::Animate, "sys.Animate"},
                                   {FramePhase::Render, "sys.Render"},
                                   {FramePhase::Canvas, "sys.Canvas"},
                                   {FramePhase::GUI, "sys.GUI"},
                                   {FramePhase::Present, "sys.Present"}}) {
            // Past every engine system of the phase.
            engine::FrameSystems::Register({phase, 1000}, name, [n = std::string(name)] {
                if (g_recordSystems) Log().push_back(n);
            });
        }
    }
} s_probes;

class FrameProbe : public Recorder {
public:
    // The base call logs "R.Start"; then the routine runs up to its first wait, and the call with
    // no delay is queued for this same frame.
    void Start() override {
        Recorder::Start();
        StartRoutine(NextFrameThenEnd());
        Invoke(engine::Delegate<void()>([this] { Rec("Invoke"); }), 0.0f);
    }
    engine::Routine NextFrameThenEnd() {
        co_await engine::NextFrame{};
        Rec("Routine.NextFrame");
        co_await engine::EndOfFrame{};
        Rec("Routine.EndOfFrame");
    }
};

TEST(FrameOrder, OneFrameRunsThePhasesInOrder) {
    engine::testing::HeadlessWorld w;
    Log().clear();
    auto* probe = w.Create("Probe")->AddComponent<FrameProbe>();
    // Both hooks run inside AddComponent, before any frame.
    EXPECT_EQ(Log(), (std::vector<std::string>{"R.Awake", "R.OnEnable"}));

    Log().clear();
    g_recordSystems = true;
    w.Step();  // frame 1: Start, no routine resume yet (it waits for a later frame)
    EXPECT_EQ(Log(), (std::vector<std::string>{"sys.Input", "R.Start", "sys.Physics", "R.Update", "R.Invoke",
                                               "sys.Animate", "R.LateUpdate", "sys.Render", "sys.Canvas",
                                               "R.OnGUI", "sys.GUI", "sys.Present"}));
    Log().clear();
    // Although it is asked for before the frame, the destroy lets the whole frame run, including
    // the routine's last part, and only then come OnDisable and OnDestroy.
    engine::Destroy(probe->gameObject());
    w.Step();  // frame 2: the routine resumes after Update and at the end; the destroy runs last
    g_recordSystems = false;
    EXPECT_EQ(Log(), (std::vector<std::string>{"sys.Input", "sys.Physics", "R.Update", "R.Routine.NextFrame",
                                               "sys.Animate", "R.LateUpdate", "sys.Render", "sys.Canvas",
                                               "R.OnGUI", "sys.GUI", "sys.Present", "R.Routine.EndOfFrame",
                                               "R.OnDisable", "R.OnDestroy"}));
}

// A slot is the pair of phase and order. The first system to take one keeps it, and the refused
// one is neither run nor listed among the names.
TEST(FrameOrder, ASlotThatIsTakenIsRefusedAndNeverRuns) {
    using engine::FramePhase;
    // Registrations last for the process: the counters must outlive the test.
    static int first = 0, second = 0, otherPhase = 0;
    EXPECT_TRUE(engine::FrameSystems::Register({FramePhase::Physics, 2000}, "probe.first", [] { ++first; }));
    EXPECT_FALSE(
        engine::FrameSystems::Register({FramePhase::Physics, 2000}, "probe.second", [] { ++second; }));
    // The same order in another phase is another slot.
    EXPECT_TRUE(
        engine::FrameSystems::Register({FramePhase::Canvas, 2000}, "probe.other", [] { ++otherPhase; }));
    // Runs the two phases directly, without a world or a full frame around them.
    engine::FrameSystems::Run(FramePhase::Physics);
    engine::FrameSystems::Run(FramePhase::Canvas);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(otherPhase, 1);
    const auto names = engine::FrameSystems::Names(FramePhase::Physics);
    EXPECT_EQ(std::count(names.begin(), names.end(), "probe.second"), 0);
}

TEST(FrameOrder, FixedStepAdvancesScaledAndRealClocks) {
    engine::testing::HeadlessWorld w;
    w.Step(60);
    EXPECT_EQ(engine::Time::frameCount(), 60);
    EXPECT_NEAR(engine::Time::time(), 1.0f, 1e-4f);
    // Another 60 frames at half speed add 0.5 s of scaled time but a full second of real time,
    // giving 1.5 and 2.0. Each frame's delta halves to 1/120 s.
    engine::Time::SetTimeScale(0.5f);
    w.Step(60);
    EXPECT_NEAR(engine::Time::time(), 1.5f, 1e-4f);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 2.0f, 1e-4f);
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0f / 120.0f, 1e-6f);
}

TEST(FrameOrder, QuitReachesEveryLiveBehaviourOnce) {
    engine::testing::HeadlessWorld w;
    Log().clear();
    w.Create("A")->AddComponent<Recorder>()->tag = "A";
    auto* b = w.Create("B")->AddComponent<Recorder>();
    b->tag = "B";
    // A disabled behaviour is still told about the quit, so B must appear in the log as well.
    b->SetEnabled(false);
    w.Step();
    Log().clear();
    w.Quit();
    // The second call must add nothing to the log.
    w.Quit();
    EXPECT_EQ(Log(), (std::vector<std::string>{"A.Quit", "B.Quit"}));
}

TEST(FrameOrder, PauseAndFocusEventsReachBehavioursInPhaseTwo) {
    engine::testing::HeadlessWorld w;
    w.Create("A")->AddComponent<Recorder>();
    w.Step();
    Log().clear();
    // Both events are held until the next step, which delivers them in the order they were raised,
    // ahead of Update.
    w.Pause(true);
    w.Focus(false);
    EXPECT_TRUE(Log().empty());
    w.Step();
    // Stops the test here if lines are missing, since the checks below index into the log.
    ASSERT_GE(Log().size(), 3u);
    EXPECT_EQ(Log()[0], "R.Pause(True)");
    EXPECT_EQ(Log()[1], "R.Focus(False)");
    EXPECT_EQ(Log()[2], "R.Update");
}

}  // namespace
