#pragma once
// An end trigger on the road: the first body to enter it (the garment) switches it off and tells the
// level driver which end was reached, so each trigger fires once per level.
#include "engine/core/Behaviour.h"
#include "game/components/ColliderListenerType.h"

namespace Huewave::Component {

class ColliderListener : public engine::Behaviour {
public:
    ColliderListenerType m_type = ColliderListenerType::GameStart;

    void OnTriggerEnter(engine::Collider& other) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::Component
