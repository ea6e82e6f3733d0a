#pragma once
// The event object senders raise on the bus: a key and up to two payloads (ints and bools travel
// as such inside std::any).
#include <any>
#include <memory>

#include "flow/EEventType.h"
#include "flow/IEvent.h"

class GameEvent : public IEvent {
public:
    explicit GameEvent(int key) : m_key(key) {}
    GameEvent(int key, std::any param1) : m_key(key), m_param1(std::move(param1)) {}
    GameEvent(int key, std::any param1, std::any param2)
        : m_key(key), m_param1(std::move(param1)), m_param2(std::move(param2)) {}
    explicit GameEvent(EEventType key) : GameEvent(static_cast<int>(key)) {}
    GameEvent(EEventType key, std::any param1) : GameEvent(static_cast<int>(key), std::move(param1)) {}
    GameEvent(EEventType key, std::any param1, std::any param2)
        : GameEvent(static_cast<int>(key), std::move(param1), std::move(param2)) {}

    int GetKey() const override { return m_key; }
    const std::any& GetParam1() const override { return m_param1; }
    const std::any& GetParam2() const override { return m_param2; }
    std::shared_ptr<IEvent> Clone() const override { return std::make_shared<GameEvent>(*this); }

    int m_key;
    std::any m_param1;
    std::any m_param2;
};
