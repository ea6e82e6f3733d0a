#pragma once
// Relays collision entries of its object: to one callback when set, else as an OnCollisionEnter
// notice of the run-event notifier with its own reused CollideEvent.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "game/components/CollideEvent.h"

namespace Huewave::Component {

class OnCollisionEnterListener : public engine::Behaviour {
public:
    using Callback = engine::Delegate<void(engine::SceneObject*, const engine::Collision&)>;

    std::unique_ptr<CollideEvent> m_event;  // made on first use, then reused
    Callback m_onCollisionEnter;

    void SetCollisionEnterListener(Callback cb) { m_onCollisionEnter = std::move(cb); }
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Reflect(engine::FieldVisitor&) override {}
};

}  // namespace Huewave::Component
