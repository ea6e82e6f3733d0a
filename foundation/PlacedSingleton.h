#pragma once
// A component that registers itself when its scene object wakes and destroys later duplicates;
// if none was placed, Instance() creates one under the application's root object "_AppObject".
// Main thread only.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "foundation/Debugger.h"
#include "foundation/StaticResets.h"
#include "foundation/TypeName.h"

namespace BK {

inline constexpr const char* kAppObjectName = "_AppObject";

template <class T>
class PlacedSingleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (T* live = s_instance.get()) return live;
        StaticResets::Add(&ResetStatics);
        s_instance = engine::FindObjectOfType<T>();
        if (!s_instance) {
            engine::SceneObject* parent = engine::SceneObject::Find(kAppObjectName);
            engine::SceneObject* holder = engine::SceneObject::Create(FullTypeName<T>());
            if (parent) {
                holder->transform()->SetParent(parent->transform(), false);
            } else {
                // Without the root object the instance lives in the active scene and goes with it.
                Debugger::LogError(
                    "[Brelko] {0}: no \"{1}\" to hold the instance; created at the scene root.",
                    FullTypeName<T>(), kAppObjectName);
            }
            T* created = holder->template AddComponent<T>();
            if (!s_instance) s_instance = created;
        }
        return s_instance.get();
    }

    // The wake handler: a later duplicate destroys its whole scene object. An override that does not
    // call this leaves the component unregistered.
    void Awake() override {
        StaticResets::Add(&ResetStatics);
        if (s_instance) {
            engine::Destroy(gameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
    }

protected:
    PlacedSingleton() = default;

private:
    static void ResetStatics() { s_instance.Reset(); }

    static inline engine::Ref<T> s_instance;
};

}  // namespace BK
