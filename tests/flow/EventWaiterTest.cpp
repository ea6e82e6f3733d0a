/*
 * Tests routines that wait on the bus for one event of a key. A waiter is started on a runner
 * component and then watched through its shared pointer: a trigger stores the event in it at once,
 * and its state moves on when the world is stepped. The cases cover the timeout in game time,
 * waiting without a limit, several waiters on one key and queued events.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"
#include "flow/EventManager.h"
#include "flow/GameEvent.h"

namespace {

using engine::testing::HeadlessWorld;

constexpr int kKey = static_cast<int>(EEventType::Game_Lose);

// An empty component, needed only because routines are started on a behaviour.
struct Runner : engine::Behaviour {};

class EventWaiterTest : public ::testing::Test {
protected:
    HeadlessWorld w{{.quietConsole = true}};
    EventManager* bus = EventManager::Instance();
    Runner* runner = w.Create("Runner")->AddComponent<Runner>();

    // Returns the same pointer it hands to the routine, so a test can read the state and event
    // that the bus and the routine write.
    std::shared_ptr<EventWaiter> Wait(std::shared_ptr<EventWaiter> waiter) {
        runner->StartRoutine(bus->WaitEvent(waiter));
        return waiter;
    }
};

TEST_F(EventWaiterTest, DefaultWaiterTimesOutAfterTenSecondsOfGameTime) {
    auto waiter = Wait(std::make_shared<EventWaiter>(kKey));
    EXPECT_EQ(waiter->m_waitTime, 10.0f);
    // At 1/60 s per step this is about 9.9 s, just short of the limit; the ten steps below bring
    // it to about 10.1 s.
    w.Step(595);
    EXPECT_EQ(waiter->m_state, EEventWaiterState::Waiting);
    w.Step(10);
    EXPECT_EQ(waiter->m_state, EEventWaiterState::OutOfTime);
    EXPECT_EQ(waiter->m_event, nullptr);

    // It stays registered until the next event of its key, which still reaches it.
    EXPECT_EQ(bus->WaiterCount(kKey), 1u);
    bus->TriggerEvent(GameEvent(kKey));
    EXPECT_NE(waiter->m_event, nullptr);
    EXPECT_EQ(waiter->m_state, EEventWaiterState::OutOfTime);
    EXPECT_EQ(bus->WaiterCount(kKey), 0u);
}

TEST_F(EventWaiterTest, PausedGameTimeNeverTimesOut) {
    auto waiter = Wait(std::make_shared<EventWaiter>(kKey));
    engine::Time::SetTimeScale(0);
    // At normal scale these steps would make 20 s, twice the default limit.
    w.Step(1200);
    EXPECT_EQ(waiter->m_state, EEventWaiterState::Waiting);
}

TEST_F(EventWaiterTest, ZeroWaitTimeWaitsUntilTheEventComes) {
    auto waiter = Wait(std::make_shared<EventWaiter>(kKey, 0.0f));
    w.Step(1200);
    EXPECT_EQ(waiter->m_state, EEventWaiterState::Waiting);
    bus->TriggerEvent(GameEvent(kKey, 5));
    w.Step();
    EXPECT_EQ(waiter->m_state, EEventWaiterState::Received);
    ASSERT_NE(waiter->m_event, nullptr);
    EXPECT_EQ(std::any_cast<int>(waiter->m_event->GetParam1()), 5);
}

TEST_F(EventWaiterTest, OneTriggerServesEveryWaiterAndALaterWaiterWaitsForTheNext) {
    auto a = Wait(std::make_shared<EventWaiter>(kKey));
    auto b = Wait(std::make_shared<EventWaiter>(kKey));
    bus->TriggerEvent(GameEvent(kKey));  // no listener list: false, but waiters are served
    auto c = Wait(std::make_shared<EventWaiter>(kKey));
    w.Step();
    EXPECT_EQ(a->m_state, EEventWaiterState::Received);
    EXPECT_EQ(b->m_state, EEventWaiterState::Received);
    // Both waiters share one event object; no copy is made for each.
    EXPECT_EQ(a->m_event, b->m_event);
    EXPECT_EQ(c->m_state, EEventWaiterState::Waiting);
    bus->TriggerEvent(GameEvent(kKey));
    w.Step();
    EXPECT_EQ(c->m_state, EEventWaiterState::Received);
}

TEST_F(EventWaiterTest, QueuedEventReachesWaitersWhenDrained) {
    auto waiter = Wait(std::make_shared<EventWaiter>(kKey));
    bus->QueueEvent(GameEvent(kKey));
    EXPECT_EQ(waiter->m_event, nullptr);
    w.Step(2);
    EXPECT_EQ(waiter->m_state, EEventWaiterState::Received);
}

}  // namespace
