// Registration of the small data-only scene components.
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "framework/DataComponent.h"
#include "framework/EmptyHandlers.h"
#include "framework/ReadMeNote.h"

HUEWAVE_COMPONENT(ReadMeNote, "ReadMeNote");
// The registered string spells the namespace with dots, while the first argument is the scoped C++
// type.
HUEWAVE_COMPONENT(MoxUtils::Component::DataComponent, "MoxUtils.Component.DataComponent");
HUEWAVE_COMPONENT(PointerClickHandler, "PointerClickHandler");
HUEWAVE_COMPONENT(AddToCameraStack, "AddToCameraStack");
HUEWAVE_COMPONENT(PipelineCameraSetter, "PipelineCameraSetter");

// The three notes are only passed to the visitor under their own names; nothing here acts on their
// text.
void ReadMeNote::Reflect(engine::FieldVisitor& v) {
    v.Field("note1", note1);
    v.Field("note2", note2);
    v.Field("note3", note3);
}

void MoxUtils::Component::DataComponent::Reflect(engine::FieldVisitor& v) {
    v.Field("id", id);
}
