#pragma once
// A key/handler pair of the bus's vocabulary (the bus itself does not use it).
#include "flow/EEventType.h"
#include "flow/EventHandle.h"

struct EventData {
    EventData(int key, EventHandle handle) : m_key(key), m_handle(std::move(handle)) {}
    EventData(EEventType key, EventHandle handle) : EventData(static_cast<int>(key), std::move(handle)) {}

    int m_key;
    EventHandle m_handle;
};
