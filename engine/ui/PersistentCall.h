#pragma once
// A call bound in scene data, e.g. a button's click: a method registered by name in the Reflect of
// a component on the target object, with an optional int argument. Buttons and toggles invoke their
// lists before the handlers added in code.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace engine {
class FieldVisitor;
}

namespace engine::ui {

struct PersistentCall {
    Ref<SceneObject> target;
    std::string method;
    int argument = 0;  // passed to a method that takes an int

    void Reflect(FieldVisitor& v);
};

// Calls each entry on the first component of its target that has the method; a missing target or
// method is logged (naming `owner`) and skipped. `argument` replaces the authored one when given.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const std::string& owner,
                           std::optional<int> argument = std::nullopt);

}  // namespace engine::ui
