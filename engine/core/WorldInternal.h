#pragma once
// The world's engine-only side: the entry points that scene objects, transforms, behaviours and
// scene loading call when something changes, and the frame phases the loop (MainLoop) calls in
// order. Game code uses World and Behaviour instead.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/BehaviourLists.h"
#include "engine/core/Debug.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

// What the world keeps besides its objects.
struct WorldState {
    BehaviourLists behaviours;
    Scheduler scheduler;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<Object>> destroyQueue;
    struct TimedDestroy {
        Ref<Object> object;
        float dueTime;  // seconds of scaled game time
    };
    std::vector<TimedDestroy> timedDestroys;
    std::vector<std::unique_ptr<Object>> graveyard;  // torn down this frame, freed at its end
    std::unique_ptr<Scene> surviving;
    bool quitSent = false;
};

class WorldInternal {
public:
    static Scheduler& scheduler() { return World::Get().m_state->scheduler; }

    // Lifecycle entry points.
    static void OnComponentAttached(Component* c);
    static void OnActiveChanged(SceneObject* o);
    static void OnReparent(SceneObject* child, SceneObject* newParent, const std::function<void()>& relink);
    static void OnBehaviourEnabledChanged(Behaviour* b);
    // A scene or template build: hooks of the marked objects wait until FinishBuild, which runs
    // Awake/OnEnable of the built objects in creation order.
    static void BeginBuild(SceneObject* o) { o->m_building = true; }
    static void FinishBuild(const std::vector<SceneObject*>& built);
    // Destroys every object of `scene` now (scene unload).
    static void DestroySceneObjects(Scene* scene);

    // Frame phases, in the order the loop calls them.
    static void RunStarts();
    static void RunUpdates();
    static void ResumeRoutines(bool endOfFrame);
    static void RunInvokes();
    static void RunLateUpdates();
    static void RunOnGUI();
    static void FlushDestroys();
    static void BroadcastAppEvent(const AppEvent& e);
    // OnApplicationQuit to every live behaviour, once per process run.
    static void BroadcastQuit();

private:
    friend class World;
    static WorldState& State() { return *World::Get().m_state; }
    static void Activate(SceneObject* o);
    static void Deactivate(SceneObject* o);
    static void AwakeAndEnable(Behaviour* b);
    static void Disable(Behaviour* b);
    static void RefreshRunnable(Behaviour* b);
    static void RefreshActive(SceneObject* o, bool parentActive, std::vector<SceneObject*>& changed);
    static void DestroyObjectNow(SceneObject* o);
    static void DestroyComponentNow(Component* c);
    static void Forget(Behaviour* b);
    static void CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out);
    static void SetScene(SceneObject* root, Scene* scene);
    static void RemoveRoot(SceneObject* o);
    static void AddRoot(SceneObject* o);
};

// Runs one hook of `b`; an exception is logged and the frame goes on.
template <class F>
void SafeCall(Behaviour* b, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    } catch (...) {
        Debug::LogError("Unknown exception in " + b->TypeName());
    }
}

}  // namespace engine
