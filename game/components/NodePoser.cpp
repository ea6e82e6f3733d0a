/*
 * Registers the component and names its nested fields for level data: a list of Items, each with a
 * name and its own list of node and position pairs.
 */
#include "game/components/NodePoser.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"

HUEWAVE_COMPONENT(Huewave::NodePoser, "Huewave.NodePoser");

namespace Huewave {

void NodePoser::Item::Reflect(engine::FieldVisitor& v) {
    v.Field("node", node);
    v.Field("pos", pos);
}

void NodePoser::Items::Reflect(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("item", item);
}

void NodePoser::Reflect(engine::FieldVisitor& v) {
    v.Field("positions", positions);
}

}  // namespace Huewave
