/*
 * Tests countdown timers and the manager that steps them, along with the clock and date functions
 * the manager offers. A timer added to the manager gathers frame time, ticks for each whole second
 * and is dropped once finished or stopped. Step lengths are chosen so that ticks land on exact
 * frames. Time spent in the background takes a separate path through OnGameRunInForeground, and
 * BK::TimeHelper reaches the same clock through the manager while one exists.
 */
#include "framework/CommonTimeMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "foundation/TimeHelper.h"

namespace {

using engine::testing::HeadlessWorld;

// Records every callback of a timer.
struct Calls {
    std::vector<int> ticks;
    std::vector<int> foreground;
    int finished = 0;
    // The callbacks hold a pointer to this recorder, so it must outlive the last step of the
    // timer.
    std::shared_ptr<CommonTimer> Make(float seconds, bool playAtStart) {
        return std::make_shared<CommonTimer>(
            seconds, [this](int s) { ticks.push_back(s); }, playAtStart, [this] { ++finished; },
            [this](int s) { foreground.push_back(s); });
    }
};

TEST(CommonTimer, TicksOncePerSecondWithTheRemainingTimeAndFinishesOnTheLastTick) {
    HeadlessWorld w({.fixedStep = 0.25f});
    Calls c;
    auto timer = c.Make(3, true);
    // With playAtStart the first tick comes from the constructor, before a manager knows the
    // timer.
    EXPECT_EQ(c.ticks, std::vector<int>{3});
    CommonTimeMgr::Instance()->AddTimer(timer);

    // 11 * 0.25 = 2.75 s holds two whole seconds. A tick reports the count before its own second
    // is taken off, hence 3 and then 2; the twelfth frame completes second three, reports 1 and
    // finishes.
    w.Step(11);
    EXPECT_EQ(c.ticks, (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(c.finished, 0);
    w.Step();
    EXPECT_EQ(c.ticks, (std::vector<int>{3, 3, 2, 1}));
    EXPECT_EQ(c.finished, 1);
    EXPECT_TRUE(CommonTimeMgr::Instance()->timers().empty());
    // Two more seconds show that the finish callback does not run again.
    w.Step(8);
    EXPECT_EQ(c.finished, 1);
}

TEST(CommonTimer, ALongFrameFiresSeveralTicks) {
    HeadlessWorld w({.fixedStep = 2.5f});
    Calls c;
    CommonTimeMgr::Instance()->AddTimer(c.Make(10, false));
    w.Step();
    // 2.5 s contain two whole seconds, so two ticks fire in one frame, and both report 10.
    EXPECT_EQ(c.ticks, (std::vector<int>{10, 10}));
}

TEST(CommonTimer, PausedGameTimeHoldsTheTimer) {
    HeadlessWorld w({.fixedStep = 0.25f});
    Calls c;
    CommonTimeMgr::Instance()->AddTimer(c.Make(1, false));
    engine::Time::SetTimeScale(0);
    // 40 frames would be ten seconds at normal speed, far beyond the timer's single second.
    w.Step(40);
    EXPECT_TRUE(c.ticks.empty());
    EXPECT_EQ(c.finished, 0);
}

TEST(CommonTimer, TimeInTheBackgroundIsTakenOffWithAtMostOneTickMadeUp) {
    HeadlessWorld w({.fixedStep = 0.25f});
    Calls c;
    CommonTimeMgr::Instance()->AddTimer(c.Make(300, false));
    w.Step(2);
    w.Pause(true);
    w.Step();
    engine::Time::AddRealtime(600);  // ten minutes away
    w.Focus(true);
    w.Step();
    EXPECT_EQ(c.foreground, std::vector<int>{600});
    // The 600 s away exceed what was left of 300 s, so the count stops at 0. One tick and the
    // finish follow, not a tick for each missed second.
    EXPECT_EQ(c.ticks, std::vector<int>{0});
    EXPECT_EQ(c.finished, 1);
}

TEST(CommonTimer, ForegroundCorrectionOfARunningTimer) {
    CommonTimer t(100, nullptr, false, nullptr, nullptr);
    t.m_secondsTime = 0.5f;
    // 100 - 30.25 = 69.75 remain. The part-second counter would reach 0.5 + 30.25 = 30.75 but is
    // capped at 1, which leaves exactly one tick due.
    t.OnGameRunInForeground(30.25f);
    EXPECT_FLOAT_EQ(t.m_remainTime, 69.75f);
    EXPECT_FLOAT_EQ(t.m_secondsTime, 1.0f);
}

TEST(CommonTimer, EndlessTimerReportsTheLargestCount) {
    HeadlessWorld w({.fixedStep = 1.0f});
    std::vector<int> ticks;
    auto timer = std::make_shared<CommonTimer>([&](int s) { ticks.push_back(s); }, true, nullptr);
    CommonTimeMgr::Instance()->AddTimer(timer);
    w.Step(3);
    // One tick at the start and one for each of the three frames; the count stays at INT_MAX and
    // never runs down.
    EXPECT_EQ(ticks, (std::vector<int>{INT_MAX, INT_MAX, INT_MAX, INT_MAX}));
    EXPECT_FALSE(timer->finished());
}

TEST(CommonTimeMgr, TimersAreAddedOnceStoppedAndRemoved) {
    HeadlessWorld w({.fixedStep = 0.5f});
    CommonTimeMgr* mgr = CommonTimeMgr::Instance();
    Calls a, b;
    auto ta = a.Make(10, false);
    auto tb = b.Make(10, false);
    mgr->AddTimer(ta);
    // Adding the same timer again has no effect, so two timers are listed and ta is not stepped
    // twice per frame.
    mgr->AddTimer(ta);
    mgr->AddTimer(tb);
    EXPECT_EQ(mgr->timers().size(), 2u);
    ta->Stop();
    // A stopped timer leaves the list during the next pass, not within Stop() itself.
    w.Step();
    EXPECT_EQ(mgr->timers().size(), 1u);
    EXPECT_EQ(a.finished, 0) << "a stopped timer does not call its finish callback";
    mgr->RemoveTimer(tb);
    // Two more seconds would have been enough for ticks if tb were still listed.
    w.Step(4);
    EXPECT_TRUE(b.ticks.empty());
}

TEST(CommonTimeMgr, TimerAddedDuringThePassIsSteppedInTheSameFrame) {
    HeadlessWorld w({.fixedStep = 1.0f});
    CommonTimeMgr* mgr = CommonTimeMgr::Instance();
    Calls late;
    // The tick callback adds to the manager's list while that list is being walked, so the pass
    // has to cope with growth. The new timer gets this frame's full second and ticks at once with
    // 5.
    auto adder = std::make_shared<CommonTimer>(
        5, [&](int) { mgr->AddTimer(late.Make(5, false)); }, false, nullptr, nullptr);
    mgr->AddTimer(adder);
    w.Step();
    EXPECT_EQ(late.ticks, std::vector<int>{5});
}

TEST(CommonTimeMgr, SeededClockRunsOnRealTime) {
    HeadlessWorld w({.fixedStep = 0.5f});
    CommonTimeMgr* mgr = CommonTimeMgr::Instance();
    EXPECT_LE(std::abs(mgr->GetTimeStamp() - mgr->GetTimeStamp(BK::DateTime::Now())), 1)
        << "unseeded: device clock";

    mgr->Init(1000);
    // Only the first seed counts; the second call is ignored.
    mgr->Init(5000);
    // The reported stamp lies 28800 s, or eight hours, ahead of the seed.
    EXPECT_EQ(mgr->GetTimeStamp(), 1000 + 28800);
    w.Step(10);  // five seconds
    EXPECT_EQ(mgr->GetTimeStamp(), 1000 + 28800 + 5);
    EXPECT_EQ(BK::TimeHelper::GetTimeStampInt(), 1000 + 28800 + 5) << "the helper forwards to the manager";
}

TEST(CommonTimeMgr, DatesAndTextsOfTimeStamps) {
    HeadlessWorld w;
    CommonTimeMgr* mgr = CommonTimeMgr::Instance();
    EXPECT_EQ(mgr->GetDateTime(0).ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(mgr->GetDateTime(90061).ToString(), "1970-01-02 01:01:01");
    // Converting a date adds no eight-hour shift: midnight is 1704067200, and 8 * 3600 more gives
    // this value.
    EXPECT_EQ(mgr->GetTimeStamp(BK::DateTime::FromParts(2024, 1, 1, 8)), 1704096000);
    EXPECT_EQ(mgr->TimeToString(0), "00:00:00");
    EXPECT_EQ(BK::TimeHelper::TimeToShortString(3725), "01:02:05");
    EXPECT_EQ(BK::TimeHelper::TimeToString_Chinese(3661), "1时1分1秒");
    EXPECT_EQ(BK::TimeHelper::MillSecondTimeToShortString(3.5f), "03.50");
}

TEST(CommonTimeMgr, HelpersStillAnswerAfterQuit) {
    HeadlessWorld w;
    CommonTimeMgr::Instance();
    w.Quit();
    // The manager is unavailable after a quit, so the helper has to answer without it.
    EXPECT_EQ(CommonTimeMgr::Instance(), nullptr);
    EXPECT_EQ(BK::TimeHelper::TimeToString(61), "00:01:01");
    EXPECT_GT(BK::TimeHelper::GetTimeStampInt(), 0);
}

}  // namespace
