#include "flow/EventManagerData.h"

#include "engine/core/Component.h"

namespace {

// A lifetime that never ends, for registrations with nothing that can die. Its object pointer is
// only ever tested against null.
const engine::ObjectHandle* AlwaysAlive() {
    static engine::ObjectHandle s_always{reinterpret_cast<engine::Object*>(&s_always)};
    return &s_always;
}

// Bound to no owner: it reads as an owner already destroyed.
const engine::ObjectHandle* AlreadyGone() {
    static const engine::ObjectHandle s_gone;
    return &s_gone;
}

}  // namespace

EventManagerData::EventManagerData(EventHandle handle) : m_objRelate(false), m_handle(std::move(handle)) {
    PlanCall();
}

EventManagerData::EventManagerData(EventHandle handle, engine::SceneObject* owner)
    : m_objRelate(true), m_handle(std::move(handle)), m_gameObj(owner) {
    PlanCall();
}

void EventManagerData::PlanCall() {
    m_handler = m_handle.Direct();
    m_call = m_handler;
    const engine::ObjectHandle* target = m_handle.TargetHandle().get();
    if (!m_objRelate) {
        m_check = target ? target : AlwaysAlive();
        return;
    }
    const engine::ObjectHandle* owner = m_gameObj.HandleUnchecked().get();
    if (!owner) owner = AlreadyGone();
    const auto* component = target ? dynamic_cast<const engine::Component*>(target->object) : nullptr;
    if (component && component->gameObject() == m_gameObj.RawUnchecked()) {
        m_check = target;
        return;
    }
    m_check = owner;
    if (target) {
        // Target and owner are different objects: the owner's test ends the registration, the
        // target's only skips the call.
        m_targetCheck = target;
        m_call = {&CallIfTargetAlive, this};
    }
}

bool EventManagerData::CallIfTargetAlive(void* self, IEvent& evt) {
    const auto* data = static_cast<const EventManagerData*>(self);
    return data->m_targetCheck->object ? data->m_handler(evt) : false;
}
