#pragma once
// The world owns every scene object, runs the component lifecycle, the routines and the delayed
// calls. The frame loop (engine/platform/MainLoop) calls its phases in order.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene;

class World {
public:
    static World& Get();

    // Creates a root object in `scene` (the active scene when null).
    SceneObject* CreateObject(const std::string& name, Scene* scene = nullptr,
                              std::unique_ptr<Transform> transform = nullptr);

    // Deferred: hooks and removal run at the end of the frame. Destroying a scene object takes its
    // children and components with it.
    void Destroy(Object* object);
    // Now: hooks run and Refs read absent at once; the memory goes at the end of the frame.
    void DestroyImmediate(Object* object);
    // Moves the object's root out of its scene so that scene loads leave it alone.
    void DontDestroyOnLoad(SceneObject* object);
    // The scene that holds objects which survive scene loads (not in the scene list).
    Scene* SurvivingScene() { return m_surviving.get(); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : m_objects) {
            if (!o || !o->IsAlive()) continue;
            if (!includeInactive && !o->m_activeInHierarchy) continue;
            if (T* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_objects) {
            if (!o || !o->IsAlive()) continue;
            if (!includeInactive && !o->m_activeInHierarchy) continue;
            for (T* t : o->template GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    // Every live scene object in creation order.
    std::vector<SceneObject*> AllObjects() const;
    // Grows whenever a scene object is torn down: lets a caller tell cheaply whether any died meanwhile.
    std::uint64_t DestroyedCount() const { return m_destroyedCount; }

    // Routines and delayed calls; `owner` may be null for world-level routines.
    RoutineId StartRoutine(Routine routine, Behaviour* owner);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Behaviour* owner);
    size_t RunningRoutineCount() const;
    void AddInvoke(Behaviour* owner, Delegate<void()> call, float seconds);
    void CancelInvokes(const Behaviour* owner, const Delegate<void()>* call);
    bool HasInvokes(const Behaviour* owner) const;

    // Frame phases, in the order the loop calls them.
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines(bool endOfFrame);
    void RunInvokes();
    void RunLateUpdates();
    void RunOnGUI();
    void FlushDestroys();
    void BroadcastAppEvent(const AppEvent& e);
    // OnApplicationQuit to every live behaviour, once per process run.
    void BroadcastQuit();

    // Destroys everything (scenes, objects, routines) and clears the lifecycle state.
    void Reset();

    // Lifecycle entry points used by SceneObject, Transform, Behaviour and scene loading.
    void OnComponentAttached(Component* c);
    void OnActiveChanged(SceneObject* o, bool wasActiveInHierarchy);
    void OnReparent(SceneObject* child, SceneObject* newParent, const std::function<void()>& relink);
    void OnBehaviourEnabledChanged(Behaviour* b);
    // Ends a scene build: runs Awake/OnEnable of the built objects in creation order.
    void FinishBuild(const std::vector<SceneObject*>& built);
    void BeginBuild(SceneObject* o) { o->m_building = true; }
    // Destroys every object of `scene` now (scene unload).
    void DestroySceneObjects(Scene* scene);

private:
    World();
    struct RoutineEntry;
    struct InvokeEntry {
        Ref<Behaviour> owner;
        Delegate<void()> call;
        float dueTime;  // seconds of scaled game time
        std::uint64_t order;
    };

    void Activate(SceneObject* o);
    void Deactivate(SceneObject* o);
    void AwakeAndEnable(Behaviour* b);
    void Disable(Behaviour* b);
    void RefreshActive(SceneObject* o, bool parentActive, std::vector<SceneObject*>& changed);
    void DestroyObjectNow(SceneObject* o);
    void DestroyComponentNow(Component* c);
    void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out);
    void SetScene(SceneObject* root, Scene* scene);
    void RemoveRoot(SceneObject* o);
    void AddRoot(SceneObject* o);
    void Forget(Behaviour* b);
    void Resume(RoutineEntry& e);
    template <class Hook>
    void RunHook(int list, Hook hook);
    template <class F>
    void SafeCall(Behaviour* b, F&& f);

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    // Awoken behaviours in wake order: [0] all of them, [1] those with Update, [2] LateUpdate, [3] OnGUI.
    // Each slot caches "started, enabled and active" so the per-frame loops touch only the list.
    struct Slot {
        Behaviour* b;
        bool run;
    };
    std::array<std::vector<Slot>, 4> m_lists;
    std::vector<Slot>& m_behaviours = m_lists[0];
    void RefreshRunnable(Behaviour* b);
    std::vector<Ref<Behaviour>> m_pendingStart;
    std::vector<Ref<Object>> m_destroyQueue;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    std::vector<std::unique_ptr<RoutineEntry>> m_routines;
    std::vector<InvokeEntry> m_invokes;
    std::unique_ptr<Scene> m_surviving;
    RoutineId m_nextRoutineId = 1;
    std::uint64_t m_nextInvokeOrder = 0;
    bool m_quitSent = false;
    std::uint64_t m_destroyedCount = 0;
    bool m_compactBehaviours = false;
};

// Shorthands in the engine's idiom.
inline void Destroy(Object* o) {
    World::Get().Destroy(o);
}
inline void DestroyImmediate(Object* o) {
    World::Get().DestroyImmediate(o);
}
inline void DontDestroyOnLoad(SceneObject* o) {
    World::Get().DontDestroyOnLoad(o);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace engine
