#pragma once
// An event object keyed by an EEventType value; part of the bus's vocabulary beside GameEvent.
#include <any>
#include <memory>

#include "flow/EEventType.h"
#include "flow/IEvent.h"

class SysEvent : public IEvent {
public:
    explicit SysEvent(EEventType type) : m_eventType(type) {}
    SysEvent(EEventType type, std::any param1, std::any param2)
        : m_eventType(type), m_param1(std::move(param1)), m_param2(std::move(param2)) {}

    int GetKey() const override { return static_cast<int>(m_eventType); }
    const std::any& GetParam1() const override { return m_param1; }
    const std::any& GetParam2() const override { return m_param2; }
    std::shared_ptr<IEvent> Clone() const override { return std::make_shared<SysEvent>(*this); }

    EEventType m_eventType;
    std::any m_param1;
    std::any m_param2;
};
