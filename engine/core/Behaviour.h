#pragma once
// A component with an enabled flag and the lifecycle hooks the frame loop calls.
// Override what you need; the order of one frame is listed in engine/platform/MainLoop.cpp.
#include <array>
#include <cstdint>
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

    // Which per-frame hooks a type overrides; the world calls only those (all when unknown).
    enum Hook : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kOnGUI = 4, kAllHooks = 7 };
    template <class T>
    static constexpr std::uint8_t HooksOf() {
        std::uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) h |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) h |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Behaviour::*)()>) h |= kOnGUI;
        return h;
    }
    void SetHooks(std::uint8_t hooks) { m_hooks = hooks; }

private:
    friend class World;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_startQueued = false;
    std::uint8_t m_hooks = kAllHooks;
    std::array<int, 4> m_slots{-1, -1, -1,
                               -1};  // places in the world's lists (all, Update, LateUpdate, OnGUI)
};

}  // namespace engine
