#pragma once
// The hierarchy path of a scene object ("Level/Node_Move/Node_Player") for messages that must say
// which object of a level is at fault.
#include <string>

namespace engine {

class SceneObject;

// Names from the root down, joined by '/'; "(none)" for a null object.
std::string ObjectPath(const SceneObject* object);

}  // namespace engine
