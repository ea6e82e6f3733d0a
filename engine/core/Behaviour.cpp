/*
 * Hands enabled changes, routines and delayed calls to the world and its scheduler, passing `this`
 * as the owner so that the behaviour's pending work can later be found by owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/WorldInternal.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    // Setting the same value again stops here, so the world is told of real changes only.
    if (m_enabled == on) return;
    m_enabled = on;
    WorldInternal::OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && IsAlive();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return WorldInternal::scheduler().StartRoutine(std::move(routine), this);
}
void Behaviour::StopRoutine(RoutineId id) {
    WorldInternal::scheduler().StopRoutine(id);
}
void Behaviour::StopAllRoutines() {
    WorldInternal::scheduler().StopRoutinesOf(this);
}

void Behaviour::Invoke(Delegate<void()> call, float seconds) {
    WorldInternal::scheduler().AddInvoke(this, std::move(call), seconds);
}
void Behaviour::CancelInvoke() {
    // Null matches every pending call of this behaviour; the overload below passes one delegate to
    // match.
    WorldInternal::scheduler().CancelInvokes(this, nullptr);
}
void Behaviour::CancelInvoke(const Delegate<void()>& call) {
    WorldInternal::scheduler().CancelInvokes(this, &call);
}
bool Behaviour::IsInvoking() const {
    return WorldInternal::scheduler().HasInvokes(this);
}

}  // namespace engine
