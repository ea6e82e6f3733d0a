/*
 * Gives game code its way to create, list and destroy scene objects. A new object goes into
 * m_objects, which owns it, and into the root list of its scene, which only points at it. Destroy
 * requests wait in one of two queues: WorldInternal::FlushDestroys passes timed ones that have
 * come due to the plain queue and then empties that. DestroyImmediate starts the same teardown at
 * once, without a queue. Reset empties all of this but keeps the World and its surviving scene for
 * further use.
 */
#include "engine/core/World.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/NoDestructor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WorldInternal.h"

namespace engine {

World& World::Get() {
    // Never destroyed: the objects alive at exit must not unregister from statics already gone.
    static NoDestructor<World> world;
    return *world;
}

World::World() : m_state(std::make_unique<WorldState>()) {
    m_state->surviving = std::make_unique<Scene>();
    m_state->surviving->m_name = "DontDestroyOnLoad";
    m_state->surviving->m_loaded = true;
}

World::~World() = default;

Scene* World::SurvivingScene() {
    return m_state->surviving.get();
}

SceneObject* World::CreateObject(const std::string& name, Scene* scene,
                                 std::unique_ptr<Transform> transform) {
    if (!scene) scene = SceneManager::GetActiveScene();
    std::unique_ptr<SceneObject> obj(new SceneObject(name, std::move(transform)));
    SceneObject* raw = obj.get();
    raw->m_scene = scene;
    // Taken before the push, so it equals the slot the object lands in: with 5 entries present,
    // the new object gets index 5. DestroyObjectNow uses it to reach the owning pointer without a
    // search.
    raw->m_worldIndex = static_cast<int>(m_objects.size());
    scene->m_roots.push_back(raw);
    m_objects.push_back(std::move(obj));
    return raw;
}

std::vector<SceneObject*> World::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_objects.size());
    // An object torn down this frame leaves a null slot until FlushDestroys compacts the vector,
    // hence the null test.
    for (const auto& o : m_objects)
        if (o && o->IsAlive()) out.push_back(o.get());
    return out;
}

size_t World::RunningRoutineCount() const {
    return m_state->scheduler.RunningRoutineCount();
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!IsAlive(object)) return;
    SceneObject* root = object->transform()->root()->gameObject();
    Scene* surviving = SurvivingScene();
    if (root->m_scene == surviving) return;
    // RemoveRoot finds the list through m_scene, so it must run before SetScene changes that, and
    // AddRoot after it.
    WorldInternal::RemoveRoot(root);
    WorldInternal::SetScene(root, surviving);
    WorldInternal::AddRoot(root);
    std::vector<SceneObject*> subtree;
    WorldInternal::CollectSubtree(root, subtree);
    for (SceneObject* s : subtree)
        s->m_survivesLoads = true;
}

void World::Destroy(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->m_destroyQueued) return;
        // Stops a second request from queueing the same object again.
        o->m_destroyQueued = true;
    } else if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its scene object instead.");
        return;
    }
    m_state->destroyQueue.emplace_back(object);
}

void World::Destroy(Object* object, float seconds) {
    // NaN fails every comparison: it lands here too, instead of never coming due.
    if (!(seconds > 0)) return Destroy(object);
    if (!IsAlive(object)) return;
    if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its scene object instead.");
        return;
    }
    // The due time is absolute: a call at time 10 with 2.5 seconds stores 12.5. The Ref lets the
    // object die earlier by another route.
    m_state->timedDestroys.push_back({Ref<Object>(object), Time::time() + seconds});
}

void World::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* o = dynamic_cast<SceneObject*>(object))
        WorldInternal::DestroyObjectNow(o);
    else if (auto* c = dynamic_cast<Component*>(object))
        WorldInternal::DestroyComponentNow(c);
}

void World::Reset() {
    WorldState& s = *m_state;
    // Stopped first, dropped after the objects: teardown hooks may still stop or query routines.
    s.scheduler.StopAll();
    SceneManager::DestroyAllScenes();
    WorldInternal::DestroySceneObjects(s.surviving.get());
    // Picks up roots that the two scene passes above did not reach. Children are skipped because
    // their parent takes them along.
    for (auto& o : m_objects)
        if (o && o->IsAlive() && !o->transform()->parent()) WorldInternal::DestroyObjectNow(o.get());
    s.destroyQueue.clear();
    s.timedDestroys.clear();
    s.scheduler.Clear();
    s.pendingStart.clear();
    s.graveyard.clear();
    m_objects.clear();
    s.behaviours.Clear();
    // With the flag lowered, BroadcastQuit can notify behaviours again after a reset.
    s.quitSent = false;
    s.surviving->m_roots.clear();
    FrameSystems::Run(FramePhase::Reset);
}

}  // namespace engine
