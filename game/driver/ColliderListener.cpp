/*
 * Turns the first entry into an end trigger into a call on the level driver, passing the authored
 * m_type that says which spot was reached. Whatever collider enters counts, as the other one is
 * not looked at.
 */
#include "game/driver/ColliderListener.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "foundation/TransformHelper.h"
#include "game/components/Context.h"
#include "game/driver/MainScript.h"

HUEWAVE_COMPONENT(Huewave::Component::ColliderListener, "Huewave.Component.ColliderListener");

namespace Huewave::Component {

void ColliderListener::Reflect(engine::FieldVisitor& v) {
    v.Field("m_type", m_type);
}

void ColliderListener::OnTriggerEnter(engine::Collider&) {
    // Switched off before anything else, so the spot reports once even if more colliders follow,
    // and it stays off when no driver is found.
    gameObject()->SetActive(false);
    MainScript* driver = Context::GetInstance()->MainScript.get();
    if (!driver) {
        engine::Debug::LogError("end trigger '" + BK::TransformHelper::GetPath(gameObject()->transform()) +
                                "' reached with no level driver");
        return;
    }
    driver->OnColliderListener(m_type);
}

}  // namespace Huewave::Component
