#include "engine/core/Behaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Behaviour::SetEnabled(bool on) {
    if (m_enabled == on) return;
    m_enabled = on;
    World::Get().OnBehaviourEnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->activeInHierarchy() && IsAlive();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    return World::Get().StartRoutine(std::move(routine), this);
}
void Behaviour::StopRoutine(RoutineId id) {
    World::Get().StopRoutine(id);
}
void Behaviour::StopAllRoutines() {
    World::Get().StopRoutinesOf(this);
}

void Behaviour::Invoke(Delegate<void()> call, float seconds) {
    World::Get().AddInvoke(this, std::move(call), seconds);
}
void Behaviour::CancelInvoke() {
    World::Get().CancelInvokes(this, nullptr);
}
void Behaviour::CancelInvoke(const Delegate<void()>& call) {
    World::Get().CancelInvokes(this, &call);
}
bool Behaviour::IsInvoking() const {
    return World::Get().HasInvokes(this);
}

}  // namespace engine
