/*
 * Builds the path from the object upwards, putting each parent's name in front: "Player", then
 * "Node/Player", up to the root.
 */
#include "engine/core/ObjectPath.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

std::string ObjectPath(const SceneObject* object) {
    if (!object) return "(none)";
    std::string path = object->name();
    for (Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace engine
