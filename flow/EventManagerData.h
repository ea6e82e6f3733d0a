#pragma once
// One registration on the event bus: the handler and, for bound registrations, the owner scene
// object whose destruction ends it.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "flow/EventHandle.h"

struct EventManagerData {
    explicit EventManagerData(EventHandle handle) : m_objRelate(false), m_handle(std::move(handle)) {}
    EventManagerData(EventHandle handle, engine::SceneObject* owner)
        : m_objRelate(true), m_handle(std::move(handle)), m_gameObj(owner) {}

    bool m_objRelate;
    EventHandle m_handle;
    engine::Ref<engine::SceneObject> m_gameObj;  // empty for unbound registrations; reads null once destroyed
};
