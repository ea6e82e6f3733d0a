/*
 * Checks in which frame a waiting routine resumes, how routines end, and when delayed Invoke calls
 * run. Routines and calls belong to a Host behaviour, and the world is stepped in frames of 1/60
 * s, so each expected result can be counted in frames. Lambdas that are routines are kept in named
 * locals: a coroutine reads its captures through the lambda object, which has to outlive the
 * suspended routine.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

// Adds nothing of its own; it serves as an owner for routines and delayed calls.
class Host : public engine::Behaviour {};

// Each case: a routine, and the frame at which it should have finished (frames counted from 1).
struct Case {
    const char* name;
    // The routine keeps the reference across its waits and writes to it last, so the int must live
    // until the routine is done.
    std::function<engine::Routine(int& doneFrame)> make;
    int expectedFrame;
};

// Makes one mark in each of the two frames after it is started, so a parent that goes on too early
// sees fewer than 2.
engine::Routine Child(int& marks) {
    co_await engine::NextFrame{};
    ++marks;
    co_await engine::NextFrame{};
    ++marks;
}

class RoutineWaits : public ::testing::TestWithParam<Case> {};

TEST_P(RoutineWaits, ResumeAtTheRightFrame) {
    engine::testing::HeadlessWorld w;
    auto* host = w.Create("H")->AddComponent<Host>();
    // Stays -1 if the routine never finishes, which no case expects.
    int doneFrame = -1;
    w.Step();  // frame 1; the routine starts between frames
    host->StartRoutine(GetParam().make(doneFrame));
    // Far beyond the slowest case, which ends in frame 32.
    w.Step(200);
    EXPECT_EQ(doneFrame, GetParam().expectedFrame) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Routines, RoutineWaits,
                         ::testing::Values(Case{"next frame",
                                                [](int& f) -> engine::Routine {
                                                    co_await engine::NextFrame{};
                                                    f = engine::Time::frameCount();
                                                },
                                                2},
                                           Case{"end of frame of the next frame",
                                                [](int& f) -> engine::Routine {
                                                    // Started between frames, the wait ends with the
                                                    // frame that comes next, not with the one already
                                                    // over.
                                                    co_await engine::EndOfFrame{};
                                                    f = engine::Time::frameCount();
                                                },
                                                2},
                                           Case{"half a second of scaled time",
                                                [](int& f) -> engine::Routine {
                                                    // Counting starts after frame 1: 30 more frames give
                                                    // 0.5 s, just short, and the 31st passes 0.505 s,
                                                    // which is frame 32. The extra 0.005 keeps rounding
                                                    // from deciding the frame.
                                                    co_await engine::WaitSeconds(0.505f);
                                                    f = engine::Time::frameCount();
                                                },
                                                32},
                                           Case{"until the tenth frame",
                                                [](int& f) -> engine::Routine {
                                                    co_await engine::WaitUntil(
                                                        [] { return engine::Time::frameCount() >= 10; });
                                                    f = engine::Time::frameCount();
                                                },
                                                10},
                                           Case{"nested routine of two frames",
                                                [](int& f) -> engine::Routine {
                                                    int marks = 0;
                                                    // The child runs at once up to its first wait, marks
                                                    // in frames 2 and 3, and the parent goes on in that
                                                    // same frame 3.
                                                    co_await Child(marks);
                                                    f = marks == 2 ? engine::Time::frameCount() : -2;
                                                },
                                                3}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // Test names may not hold spaces, so "next frame" becomes
                             // "next_frame". The cast is needed because isalnum is undefined for
                             // negative char values.
                             for (char& c : n)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
    engine::testing::HeadlessWorld w;
    auto* host = w.Create("H")->AddComponent<Host>();
    int step = 0;
    auto r = [&]() -> engine::Routine {
        step = 1;
        co_await engine::NextFrame{};
        step = 2;
    };
    host->StartRoutine(r());
    // The first part ran inside StartRoutine, with no frame in between.
    EXPECT_EQ(step, 1);
    w.Step();
    EXPECT_EQ(step, 2);
}

TEST(Routine, PausedTimeHoldsASecondsWait) {
    engine::testing::HeadlessWorld w;
    auto* host = w.Create("H")->AddComponent<Host>();
    bool done = false;
    auto r = [&]() -> engine::Routine {
        co_await engine::WaitSeconds(0.1f);
        done = true;
    };
    engine::Time::SetTimeScale(0);
    host->StartRoutine(r());
    // At time scale 0 these frames add no scaled time, so the wait is no shorter afterwards.
    w.Step(100);
    EXPECT_FALSE(done);
    engine::Time::SetTimeScale(1);
    // Seven frames make 0.117 s; six would land on 0.1 s itself, where rounding decides.
    w.Step(7);
    EXPECT_TRUE(done);
}

TEST(Routine, StopsWithItsOwnerAndCanStopItself) {
    engine::testing::HeadlessWorld w;
    auto* host = w.Create("H")->AddComponent<Host>();
    int ticks = 0;
    auto loop = [&]() -> engine::Routine {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    };
    host->StartRoutine(loop());
    // Captured by reference because the id is known only once StartRoutine returns. The first pass
    // runs inside that call, with self still 0, but the id isn't used until the third.
    engine::RoutineId self = 0;
    int selfTicks = 0;
    auto selfStopping = [&]() -> engine::Routine {
        for (;;) {
            // The body still runs on to its next wait after the stop, but is never resumed from
            // there, so selfTicks stays at 3 through the five frames.
            if (++selfTicks == 3) host->StopRoutine(self);
            co_await engine::NextFrame{};
        }
    };
    self = host->StartRoutine(selfStopping());
    w.Step(5);
    EXPECT_EQ(selfTicks, 3);
    engine::Destroy(host->gameObject());
    w.Step();
    // Read after the step because the destroy is deferred, and the loop may still run in the frame
    // that ends its owner.
    const int at = ticks;
    w.Step(3);
    EXPECT_EQ(ticks, at);
    EXPECT_EQ(engine::World::Get().RunningRoutineCount(), 0u);
}

TEST(Routine, AnExceptionEndsTheRoutineWithAnErrorLine) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    auto* host = w.Create("H")->AddComponent<Host>();
    int exceptions = 0;
    auto l = engine::Delegate<void(const std::string&, const std::string&, engine::LogType)>(
        [&](const std::string&, const std::string&, engine::LogType t) {
            exceptions += t == engine::LogType::Exception;
        });
    engine::Application::logMessageReceived.Add(l);
    auto child = []() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::runtime_error("bad");
    };
    // The child's exception passes through co_await into the parent and ends it as well, yet a
    // single log entry is wanted, not one for each routine.
    auto parent = [&]() -> engine::Routine { co_await child(); };
    host->StartRoutine(parent());
    w.Step(3);
    engine::Application::logMessageReceived.Remove(l);
    EXPECT_EQ(exceptions, 1);
    EXPECT_EQ(engine::World::Get().RunningRoutineCount(), 0u);
}

TEST(Invoke, RunsOnceAfterTheDelayUnlessCancelledOrGone) {
    engine::testing::HeadlessWorld w;
    auto* a = w.Create("A")->AddComponent<Host>();
    auto* b = w.Create("B")->AddComponent<Host>();
    auto* c = w.Create("C")->AddComponent<Host>();
    int ran = 0, cancelled = 0, gone = 0;
    // Kept in a variable because cancelling looks for an equal delegate, and one built from a
    // second lambda would not match.
    engine::Delegate<void()> cancelMe([&] { ++cancelled; });
    a->Invoke(engine::Delegate<void()>([&] { ++ran; }), 0.1f);
    b->Invoke(cancelMe, 0.1f);
    c->Invoke(engine::Delegate<void()>([&] { ++gone; }), 0.1f);
    EXPECT_TRUE(b->IsInvoking());
    b->CancelInvoke(cancelMe);
    // The object goes at the end of the first frame, before its call is due at 0.1 s.
    engine::Destroy(c->gameObject());
    // 5 frames are 0.083 s, too early; the two after them bring 0.117 s.
    w.Step(5);
    EXPECT_EQ(ran, 0);
    w.Step(2);
    EXPECT_EQ(ran, 1);
    w.Step(20);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(gone, 0);
}

TEST(Invoke, DueCallsRunEarliestFirstAndTheRestKeepWaitingIntact) {
    engine::testing::HeadlessWorld w;  // 1/60 s a frame
    auto* a = w.Create("A")->AddComponent<Host>();
    auto* gone = w.Create("Gone")->AddComponent<Host>();
    std::vector<std::string> ran;
    // The name is captured by value, since the parameter is gone by the time the call runs.
    auto call = [&](std::string name) {
        return engine::Delegate<void()>([&ran, name] { ran.push_back(name); });
    };
    a->Invoke(call("late"), 0.3f);
    a->Invoke(call("second"), 0.02f);
    a->Invoke(call("first"), 0.01f);
    gone->Invoke(call("gone"), 0.01f);
    a->Invoke(call("tie"), 0.02f);
    // A call that queues another while due calls are being run. "chained" has no delay, yet must
    // wait for the next pass.
    a->Invoke(engine::Delegate<void()>([&] {
                  ran.push_back("again");
                  a->Invoke(call("chained"), 0.0f);
              }),
              0.02f);
    engine::DestroyImmediate(gone->gameObject());
    // "first" is due in frame 1 at 0.017 s, the three calls of 0.02 s in frame 2 at 0.033 s. Equal
    // delays run in the order they were asked for.
    w.Step(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "tie", "again"}));
    w.Step();
    EXPECT_EQ(ran.back(), "chained") << "a call made by a delayed call runs at the next pass";
    EXPECT_TRUE(a->IsInvoking());
    // That makes 23 frames, past the 18 that "late" needs for its 0.3 s.
    w.Step(20);
    EXPECT_EQ(ran.back(), "late") << "a call passed over while others ran keeps its target";
    EXPECT_FALSE(a->IsInvoking());
}

}  // namespace
