#pragma once
// A component with an enabled flag and the lifecycle hooks the frame loop calls. Override what you
// need; the order of one frame is listed in engine/platform/MainLoop.cpp.
//
// When the hooks run (each once per occasion, exceptions are logged and the game goes on):
// - Awake: once, when the component is first live on an object active in the hierarchy (at once
//   when added in code, after the whole file is built for a scene or template load, at first
//   activation for an inactive object); disabled components are woken too.
// - OnEnable: right after Awake and on every later change to enabled and active; not while disabled.
// - Start: once, before the first Update, in the first Start phase after the first OnEnable (the
//   next frame's for a component added during Update); one disabled again before then starts when
//   it is next enabled.
// - Update, LateUpdate, OnGUI: every frame while started, enabled and active in the hierarchy.
// - OnDisable: when an enabled, active component is disabled, its object deactivated (itself or a
//   parent) or destroyed; always after a matching OnEnable.
// - OnDestroy: once, when the component or its object is torn down, after OnDisable; only if Awake
//   ran. Destroy during a frame leaves everything running until the end of that frame, where the
//   teardown happens (Destroy(object, seconds): the end of the frame where the time is up);
//   DestroyImmediate tears down at once.
// - Routines stop when their behaviour is destroyed or its object deactivated; disabling the
//   behaviour alone leaves them running. Starting one on an inactive object is refused.
// - Delayed calls (Invoke) run unless their behaviour is destroyed first; disabling or deactivating
//   does not cancel them (CancelInvoke does).
// - OnApplicationPause, OnApplicationFocus: to every woken behaviour on an active object.
// - OnApplicationQuit: once per run to every woken, live behaviour, enabled or not.
#include <array>
#include <cstdint>
#include <functional>
#include <type_traits>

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

    // The per-frame hooks; the world keeps one list of behaviours per hook and calls a hook only on
    // the types that override it (all of them when the type is unknown).
    enum class Hook : std::uint8_t { Update, LateUpdate, OnGUI };
    static constexpr int kHookCount = 3;
    static constexpr std::uint8_t HookBit(Hook h) {
        return static_cast<std::uint8_t>(1u << static_cast<int>(h));
    }
    static constexpr std::uint8_t kAllHooks = (1u << kHookCount) - 1;

    template <class T>
    static constexpr std::uint8_t HooksOf() {
        // A requirement that cannot name T's hook (overridden as protected or private) is not met:
        // such a hook counts as overridden, as it is.
        using Base = void (Behaviour::*)();
        std::uint8_t h = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Base>; })
            h |= HookBit(Hook::Update);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Base>; })
            h |= HookBit(Hook::LateUpdate);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnGUI), Base>; })
            h |= HookBit(Hook::OnGUI);
        return h;
    }
    void SetHooks(std::uint8_t hooks) { m_hooks = hooks; }
    bool HasHook(Hook h) const { return (m_hooks & HookBit(h)) != 0; }

private:
    friend class World;
    friend class WorldInternal;
    friend class BehaviourLists;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool m_startQueued = false;
    std::uint8_t m_hooks = kAllHooks;
    int m_awokenSlot = -1;                                // place in the world's list of awoken behaviours
    std::array<int, kHookCount> m_hookSlots{-1, -1, -1};  // places in the world's per-hook lists
};

}  // namespace engine
