#include "flow/GTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using engine::testing::HeadlessWorld;
using MoxUtils::GTimer;

constexpr float kFrame = 1.0f / 60.0f;

struct Counter {
    std::vector<float> fired;  // game time of each call
    void OnFire() { fired.push_back(engine::Time::time()); }
    GTimer::Handler Handler() { return GTimer::Handler::Bind(this, &Counter::OnFire); }
};

class GTimerTest : public ::testing::Test {
protected:
    HeadlessWorld w{{.quietConsole = true}};
    GTimer* timer = GTimer::GetInstance();

    // One frame as the level driver runs it: the world steps, then the driver steps the timer.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.Step();
            timer->OnUpdate();
        }
    }
};

TEST_F(GTimerTest, ScansAtMostOncePerTenthOfASecond) {
    Counter c;
    Frames(1);
    timer->SetTimer(0, c.Handler(), true);  // due at every scan
    Frames(60);
    ASSERT_GE(c.fired.size(), 8u);
    for (size_t i = 1; i < c.fired.size(); ++i) {
        EXPECT_GE(c.fired[i] - c.fired[i - 1], 0.1f - 1e-4f);
        EXPECT_LE(c.fired[i] - c.fired[i - 1], 0.1f + kFrame + 1e-4f);
    }
}

TEST_F(GTimerTest, OneShotFiresAtFirstScanAfterItsDueTimeThenFreesItsSlot) {
    Counter c;
    Frames(600);  // game time 10.0
    const float setAt = timer->fTime;
    const int id = timer->SetTimer(0.5f, c.Handler(), false);
    Frames(120);
    ASSERT_EQ(c.fired.size(), 1u);
    EXPECT_GE(c.fired[0], setAt + 0.5f - 1e-4f);
    EXPECT_LE(c.fired[0], setAt + 0.6f + kFrame + 1e-4f);
    EXPECT_FALSE(timer->Listeners()[id].handler);
}

TEST_F(GTimerTest, RepeatingPeriodStretchesToTheScanGrid) {
    Counter c;
    Frames(1);
    timer->SetTimer(0.25f, c.Handler(), true);
    Frames(240);
    ASSERT_GE(c.fired.size(), 8u);
    for (size_t i = 1; i < c.fired.size(); ++i) {
        // re-armed from the scan that fired it, then up to one grid step and one frame late
        EXPECT_GE(c.fired[i] - c.fired[i - 1], 0.25f - 1e-4f);
        EXPECT_LE(c.fired[i] - c.fired[i - 1], 0.35f + kFrame + 1e-4f);
    }
}

TEST_F(GTimerTest, SlotsAreReusedAndIdsStayStable) {
    Counter a, b;
    Frames(1);
    EXPECT_EQ(timer->SetTimer(1, a.Handler(), false), 0);
    EXPECT_EQ(timer->SetTimer(2, b.Handler(), false), 1);
    // same delay and handler: the same slot, re-armed
    EXPECT_EQ(timer->SetTimer(1, a.Handler(), false), 0);
    // another delay for the same handler is another timer
    EXPECT_EQ(timer->SetTimer(3, a.Handler(), false), 2);
    EXPECT_EQ(timer->Listeners().size(), 3u);

    timer->ClearTimer(2, b.Handler());
    EXPECT_FALSE(timer->Listeners()[1].handler);
    // a free slot met before an equal one is taken: the handler now holds two slots
    EXPECT_EQ(timer->SetTimer(3, a.Handler(), false), 1);
    EXPECT_EQ(timer->Listeners().size(), 3u);

    for (int bad : {-1, 3, 99})
        timer->ClearTimerById(bad);
    EXPECT_TRUE(timer->Listeners()[0].handler);
    timer->ClearTimerById(0);
    EXPECT_FALSE(timer->Listeners()[0].handler);
    timer->ClearTimer(7, a.Handler());  // no match: nothing
    EXPECT_TRUE(timer->Listeners()[2].handler);
}

TEST_F(GTimerTest, DueTimeCountsFromTheLastStepNotTheCall) {
    Counter c;
    Frames(30);
    const float lastStep = timer->fTime;
    w.Step(30);  // time passes without the timer being stepped
    timer->SetTimer(0.5f, c.Handler(), false);
    EXPECT_FLOAT_EQ(timer->Listeners()[0].fEndTime, lastStep + 0.5f);
}

TEST_F(GTimerTest, EntryAddedByAFiringHandlerFiresInTheSameWalk) {
    Counter inner;
    int outerCalls = 0;
    GTimer::Handler outer([&] {
        if (++outerCalls == 1) timer->SetTimer(0, inner.Handler(), false);
    });
    Frames(1);
    timer->SetTimer(0, outer, true);  // repeating: its slot stays taken, so the new entry is appended
    Frames(1);
    while (outerCalls == 0)
        Frames(1);
    EXPECT_EQ(outerCalls, 1);
    ASSERT_EQ(inner.fired.size(), 1u);
    EXPECT_FLOAT_EQ(inner.fired[0], timer->fTime);
}

TEST_F(GTimerTest, DoDestroyDropsTheInstanceEvenFromInsideAHandler) {
    Counter later;
    Frames(1);
    timer->SetTimer(0, GTimer::Handler([] { GTimer::GetInstance()->DoDestroy(); }), false);
    timer->SetTimer(0, later.Handler(), false);
    GTimer* old = timer;
    Frames(10);  // Frames keeps stepping the old one; it is empty and no longer the instance
    EXPECT_TRUE(later.fired.empty());
    EXPECT_TRUE(old->Listeners().empty());
    EXPECT_NE(GTimer::GetInstance(), old);
    EXPECT_TRUE(GTimer::GetInstance()->Listeners().empty());
}

}  // namespace
