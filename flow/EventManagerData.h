#pragma once
// One registration on the event bus: the handler and, for bound registrations, the owner scene
// object whose destruction ends it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "flow/EventHandle.h"

struct EventManagerData {
    explicit EventManagerData(EventHandle handle) : m_objRelate(false), m_handle(std::move(handle)) {
        PlanLivenessChecks();
    }
    EventManagerData(EventHandle handle, engine::SceneObject* owner)
        : m_objRelate(true), m_handle(std::move(handle)), m_gameObj(owner) {
        PlanLivenessChecks();
    }

    bool m_objRelate;
    EventHandle m_handle;
    engine::Ref<engine::SceneObject> m_gameObj;  // empty for unbound registrations; reads null once destroyed

    // The lifetimes a dispatch tests before calling (null: none). A handler bound to a component of
    // its own owner needs only the component's: a component is torn down no later than its object.
    const engine::ObjectHandle* m_firstCheck = nullptr;
    const engine::ObjectHandle* m_secondCheck = nullptr;

private:
    void PlanLivenessChecks() {
        const engine::ObjectHandle* target = m_handle.TargetHandle().get();
        const engine::ObjectHandle* owner = m_objRelate ? m_gameObj.HandleUnchecked().get() : nullptr;
        if (m_objRelate && !owner) {
            // Bound to no owner: it reads as an owner already destroyed; keep a check that fails.
            static const engine::ObjectHandle s_gone;
            owner = &s_gone;
        }
        const auto* component = target ? dynamic_cast<const engine::Component*>(target->object) : nullptr;
        if (owner && component && component->gameObject() == m_gameObj.RawUnchecked()) {
            m_firstCheck = target;
            return;
        }
        m_firstCheck = owner ? owner : target;
        m_secondCheck = owner ? target : nullptr;
    }
};
