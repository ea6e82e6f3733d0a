#pragma once
// One registration on the event bus: the handler and, for bound registrations, the owner scene
// object whose destruction ends it. It also holds what a dispatch does for it: one lifetime test,
// then one call.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "flow/EventHandle.h"

struct EventManagerData {
    explicit EventManagerData(EventHandle handle);
    EventManagerData(EventHandle handle, engine::SceneObject* owner);
    // The call below may point into this registration.
    EventManagerData(const EventManagerData&) = delete;
    EventManagerData& operator=(const EventManagerData&) = delete;

    bool m_objRelate;
    EventHandle m_handle;
    engine::Ref<engine::SceneObject> m_gameObj;  // empty for unbound registrations; reads null once destroyed

    // The one lifetime a dispatch tests before calling: the owner's, or the handler's target's when
    // that is a component of the owner (torn down no later than its object) or the only one. Never
    // null: with nothing that can die it is a handle that always reads as alive.
    const engine::ObjectHandle* m_check = nullptr;
    // Calls the handler: the bound method itself when it can be, else through m_handle (or, when the
    // target and the owner are different objects, through a step that tests the target first).
    EventHandle::DirectCall m_call;

private:
    void PlanCall();
    static bool CallIfTargetAlive(void* self, IEvent& evt);

    EventHandle::DirectCall m_handler;                    // the handler proper, for CallIfTargetAlive
    const engine::ObjectHandle* m_targetCheck = nullptr;  // the second lifetime, tested by CallIfTargetAlive
};
