#pragma once
// Relays trigger entries of its object: to one callback when set, else as an OnTriggerEnter notice
// of the run-event notifier carrying the other collider.
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

namespace Huewave::Component {

class OnTriggerEnterListener : public engine::Behaviour {
public:
    using Callback = engine::Delegate<void(engine::SceneObject*, engine::Collider&)>;

    Callback m_onTriggerEnter;

    void SetTriggerEnterListener(Callback cb) { m_onTriggerEnter = std::move(cb); }
    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::FieldVisitor&) override {}
};

}  // namespace Huewave::Component
