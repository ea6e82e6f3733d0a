#pragma once
// A component found or created on first use and then kept alive across scene loads: the base of
// the framework managers (`class EventManager : public BK::SceneSingleton<EventManager>`).
// Once quitting has begun, or once any scene object carrying a T was destroyed, Instance() never
// searches or creates again and yields null. Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "foundation/StaticResets.h"
#include "foundation/TypeName.h"

namespace BK {

template <class T>
class SceneSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* live = s_instance.get()) return live;
        // After a destruction the record refers to a destroyed object, which reads as null.
        if (s_shuttingDown) return s_instance.get();
        Track();
        T* found = engine::FindObjectOfType<T>();
        if (!found) {
            // Awake runs inside AddComponent; an Instance() read from there finds this very component.
            found = engine::SceneObject::Create(ShortTypeName<T>())->template AddComponent<T>();
        }
        s_instance = found;
        if (T* live = s_instance.get()) engine::DontDestroyOnLoad(live->gameObject());
        return s_instance.get();
    }

    // Reads Instance() and returns it (lets a placed component register itself from its Awake).
    static T* CreateInstance() { return Instance(); }

    static bool shuttingDown() { return s_shuttingDown; }

    // Destruction of any T object: no re-creation afterwards. A subclass that overrides this replaces
    // the reaction.
    void OnDestroy() override {
        Track();
        s_shuttingDown = true;
    }

    void OnApplicationQuit() override {
        Track();
        if (s_instance) s_instance.Reset();
        s_shuttingDown = true;
    }

protected:
    SceneSingleton() = default;

private:
    static void Track() { StaticResets::Add(&ResetStatics); }
    static void ResetStatics() {
        s_instance.Reset();
        s_shuttingDown = false;
    }

    static inline engine::Ref<T> s_instance;
    static inline bool s_shuttingDown = false;
};

}  // namespace BK
