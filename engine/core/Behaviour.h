#pragma once
// A component with an enabled flag and the lifecycle hooks the frame loop calls.
// Override what you need; the order of one frame is listed in engine/platform/MainLoop.cpp.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // Enabled and on a scene object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnGUI() {}

    // Runs the routine at once up to its first wait; it then resumes from the frame loop and stops
    // when this behaviour is destroyed or its scene object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `call` once after `seconds` of scaled game time, unless this behaviour is gone by then.
    void Invoke(Delegate<void()> call, float seconds);
    void CancelInvoke();
    void CancelInvoke(const Delegate<void()>& call);
    bool IsInvoking() const;

    bool awoken() const { return m_awoken; }
    bool started() const { return m_started; }

private:
    friend class World;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_startQueued = false;
    int m_worldIndex = -1;         // slot in the world's behaviour list
};

}  // namespace engine
