/*
 * Runs the calls authored in scene data, in list order, resolving each method by name at the
 * moment of the call. One broken entry is logged and does not stop those after it.
 */
#include "engine/ui/PersistentCall.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"

namespace engine::ui {

void PersistentCall::Reflect(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("method", method);
    v.Field("argument", argument);
}

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const std::string& owner,
                           std::optional<int> argument) {
    // A call may destroy or change the list's owner: work on a copy.
    const std::vector<PersistentCall> copy = calls;
    for (const PersistentCall& call : copy) {
        SceneObject* target = call.target.get();
        if (!target) {
            // An entry left wholly blank, with no target ever assigned and no method, is skipped
            // silently.
            if (call.target.WasAssigned() || !call.method.empty())
                Debug::LogWarning(owner + ": the target of '" + call.method + "' is missing");
            continue;
        }
        bool called = false;
        for (const auto& c : target->components()) {
            if (!c->IsAlive() || !HasMethod(*c, call.method)) continue;
            CallMethod(*c, call.method, argument.value_or(call.argument));
            called = true;
            // Stops at the first live component with the method, so a second one on the same
            // object is not called.
            break;
        }
        if (!called)
            Debug::LogError(owner + ": no component on '" + target->name() + "' has a method '" +
                            call.method + "'");
    }
}

}  // namespace engine::ui
