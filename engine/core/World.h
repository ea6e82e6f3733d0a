#pragma once
// The world owns every scene object and component: game code creates, finds and destroys objects
// through it and keeps Refs. The lifecycle, the frame phases and the scheduler behind it are the
// engine's own (engine/core/WorldInternal.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene;
struct WorldState;
template <class T>
class NoDestructor;

class World {
public:
    static World& Get();

    // Creates a root object in `scene` (the active scene when null).
    SceneObject* CreateObject(const std::string& name, Scene* scene = nullptr,
                              std::unique_ptr<Transform> transform = nullptr);

    // Deferred: hooks and removal run at the end of the frame. Destroying a scene object takes its
    // children and components with it.
    void Destroy(Object* object);
    // The same at the end of the first frame at which `seconds` of scaled game time have passed
    // (0 or less, or not a number: this frame). Whichever request comes due first wins.
    void Destroy(Object* object, float seconds);
    // Now: hooks run and Refs read absent at once; the memory goes at the end of the frame.
    void DestroyImmediate(Object* object);
    // Moves the object's root out of its scene so that scene loads leave it alone.
    void DontDestroyOnLoad(SceneObject* object);
    // The scene that holds objects which survive scene loads (not in the scene list).
    Scene* SurvivingScene();

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& o : m_objects) {
            if (!o || !o->IsAlive()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (T* t = o->template GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_objects) {
            if (!o || !o->IsAlive()) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (T* t : o->template GetComponents<T>())
                out.push_back(t);
        }
        return out;
    }
    // Every live scene object in creation order.
    std::vector<SceneObject*> AllObjects() const;
    // Grows whenever a scene object is torn down: lets a caller tell cheaply whether any died meanwhile.
    std::uint64_t DestroyedCount() const { return m_destroyedCount; }
    // Routines started and neither finished nor stopped.
    size_t RunningRoutineCount() const;

    // Destroys everything (scenes, objects, routines) and clears the lifecycle state.
    void Reset();

private:
    friend class WorldInternal;
    friend class NoDestructor<World>;
    World();
    ~World();

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::unique_ptr<WorldState> m_state;
    std::uint64_t m_destroyedCount = 0;
};

// Shorthands in the engine's idiom.
inline void Destroy(Object* o) {
    World::Get().Destroy(o);
}
inline void Destroy(Object* o, float seconds) {
    World::Get().Destroy(o, seconds);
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
