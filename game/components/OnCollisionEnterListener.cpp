/*
 * Gives each collision to one receiver: a set callback takes it and ends the call, otherwise the
 * event is filled and sent through the shared dispatcher.
 */
#include "game/components/OnCollisionEnterListener.h"

#include "engine/assets/ComponentRegistry.h"

HUEWAVE_COMPONENT(Huewave::Component::OnCollisionEnterListener, "Huewave.Component.OnCollisionEnterListener");

namespace Huewave::Component {

void OnCollisionEnterListener::OnCollisionEnter(const engine::Collision& collision) {
    if (m_onCollisionEnter) {
        m_onCollisionEnter(gameObject(), collision);
        return;
    }
    // The event is kept between collisions, so both fields must be overwritten before each Notify.
    if (!m_event) m_event = std::make_unique<CollideEvent>();
    m_event->sceneObject = gameObject();
    m_event->collision = collision;
    using namespace MoxUtils::UIThreadEventCode;
    UIThreadEventDispather::GetInstance()->Notify(UIThreadEventType::OnCollisionEnter, *m_event);
}

}  // namespace Huewave::Component
