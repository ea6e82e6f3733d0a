#pragma once
// One wait for the next event of a key, run as a routine from EventManager::WaitEvent. The caller
// keeps the waiter and reads m_state and m_event once the routine has finished.
#include <memory>

#include "flow/IEvent.h"

enum class EEventWaiterState : int { Waiting = 0, Received = 1, OutOfTime = 2 };

class EventWaiter {
public:
    static constexpr float m_defaultWaitTime = 10.0f;  // seconds

    explicit EventWaiter(int key) : EventWaiter(key, m_defaultWaitTime) {}
    EventWaiter(int key, float waitTime) : m_eventKey(key), m_waitTime(waitTime) {}

    int m_eventKey;
    float m_waitTime;                 // seconds of game time; 0 or less waits for ever
    std::shared_ptr<IEvent> m_event;  // the event received, null until one arrives
    EEventWaiterState m_state = EEventWaiterState::Waiting;
};
