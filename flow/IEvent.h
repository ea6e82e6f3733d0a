#pragma once
// An event object of the bus: an integer key and two untyped payloads (std::any, empty when not
// given). Senders build one (usually a GameEvent) and hand it to EventManager.
#include <any>
#include <memory>

class IEvent {
public:
    virtual ~IEvent() = default;
    virtual int GetKey() const = 0;
    virtual const std::any& GetParam1() const = 0;
    virtual const std::any& GetParam2() const = 0;
    // A heap copy, for waiters and the queue that keep an event beyond the sender's call.
    virtual std::shared_ptr<IEvent> Clone() const = 0;
};
