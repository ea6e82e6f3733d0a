/*
 * Logs the name of the entering object, then takes one of two routes: the callback if set,
 * otherwise a notice through the shared dispatcher.
 */
#include "game/components/OnTriggerEnterListener.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "flow/UIThreadEventDispather.h"

HUEWAVE_COMPONENT(Huewave::Component::OnTriggerEnterListener, "Huewave.Component.OnTriggerEnterListener");

namespace Huewave::Component {

void OnTriggerEnterListener::OnTriggerEnter(engine::Collider& other) {
    engine::Debug::Log(other.gameObject()->name());
    if (m_onTriggerEnter) {
        m_onTriggerEnter(gameObject(), other);
        return;
    }
    using namespace MoxUtils::UIThreadEventCode;
    UIThreadEventNormal* share = UIThreadEventDispather::GetEventShare();
    // Unlike the collision listener, this fills the dispatcher's shared event, so it must be set
    // right before Notify. It carries a plain pointer, good only while the collider lives.
    share->objValue = &other;
    UIThreadEventDispather::GetInstance()->Notify(UIThreadEventType::OnTriggerEnter, *share);
}

}  // namespace Huewave::Component
