/*
 * Publishes the component in the Context when it wakes and exposes its obstacle list to level
 * data; a later instance takes an earlier one's place.
 */
#include "game/components/TemplateRes.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "game/components/Context.h"

HUEWAVE_COMPONENT(Huewave::TemplateRes, "Huewave.TemplateRes");

namespace Huewave {

void TemplateRes::Awake() {
    Context::GetInstance()->TemplateRes = this;
}

void TemplateRes::Reflect(engine::FieldVisitor& v) {
    v.Field("Obstacles", Obstacles);
}

}  // namespace Huewave
