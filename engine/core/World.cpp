#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/FrameSystems.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine {

struct World::RoutineEntry {
    RoutineId id = 0;
    Ref<Behaviour> owner;
    bool owned = false;
    Routine root;
    RoutineState state;
    bool running = false;
    bool stopRequested = false;
};

World& World::Get() {
    static World world;
    return world;
}

World::World() : m_surviving(std::make_unique<Scene>()) {
    m_surviving->m_name = "DontDestroyOnLoad";
    m_surviving->m_loaded = true;
}

template <class F>
void World::SafeCall(Behaviour* b, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Debug::LogException(ex);
    } catch (...) {
        Debug::LogError("Unknown exception in " + b->TypeName());
    }
}

static std::vector<Behaviour*> BehavioursOf(SceneObject* o) {
    std::vector<Behaviour*> out;
    for (const auto& c : o->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    return out;
}

// ---- objects ---------------------------------------------------------------------------------

SceneObject* World::CreateObject(const std::string& name, Scene* scene,
                                 std::unique_ptr<Transform> transform) {
    if (!scene) scene = SceneManager::GetActiveScene();
    std::unique_ptr<SceneObject> obj(new SceneObject(name, std::move(transform)));
    SceneObject* raw = obj.get();
    raw->m_scene = scene;
    raw->m_worldIndex = static_cast<int>(m_objects.size());
    scene->m_roots.push_back(raw);
    m_objects.push_back(std::move(obj));
    return raw;
}

std::vector<SceneObject*> World::AllObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_objects.size());
    for (const auto& o : m_objects)
        if (o && o->IsAlive()) out.push_back(o.get());
    return out;
}

void World::AddRoot(SceneObject* o) {
    if (o->m_scene) o->m_scene->m_roots.push_back(o);
}

void World::RemoveRoot(SceneObject* o) {
    if (!o->m_scene) return;
    auto& roots = o->m_scene->m_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), o), roots.end());
}

void World::SetScene(SceneObject* root, Scene* scene) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* s : subtree)
        s->m_scene = scene;
}

void World::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* c : o->transform()->children())
        CollectSubtree(c->gameObject(), out);
}

void World::DontDestroyOnLoad(SceneObject* object) {
    if (!IsAlive(object)) return;
    SceneObject* root = object->transform()->root()->gameObject();
    if (root->m_scene == m_surviving.get()) return;
    RemoveRoot(root);
    SetScene(root, m_surviving.get());
    AddRoot(root);
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* s : subtree)
        s->m_survivesLoads = true;
}

void World::OnReparent(SceneObject* child, SceneObject* newParent, const std::function<void()>& relink) {
    const bool wasRoot = child->transform()->parent() == nullptr;
    if (wasRoot) RemoveRoot(child);
    relink();
    if (newParent) {
        SetScene(child, newParent->m_scene);
        std::vector<SceneObject*> subtree;
        CollectSubtree(child, subtree);
        for (SceneObject* s : subtree)
            s->m_survivesLoads = newParent->m_survivesLoads;
    } else {
        AddRoot(child);
    }
}

// ---- lifecycle -------------------------------------------------------------------------------

void World::AwakeAndEnable(Behaviour* b) {
    if (!b->m_awoken) {
        b->m_awoken = true;
        for (int k = 0; k < 4; ++k) {
            if (k > 0 && !(b->m_hooks & (1 << (k - 1)))) continue;
            b->m_slots[k] = static_cast<int>(m_lists[k].size());
            m_lists[k].push_back({b, false});
        }
        SafeCall(b, [b] { b->Awake(); });
        if (!b->IsAlive()) return;
    }
    if (b->m_enabled && !b->m_enabledCalled && b->m_gameObject->m_activeInHierarchy) {
        b->m_enabledCalled = true;
        SafeCall(b, [b] { b->OnEnable(); });
    }
    if (!b->m_started && !b->m_startQueued && b->IsAlive()) {
        b->m_startQueued = true;
        m_pendingStart.emplace_back(b);
    }
}

void World::Disable(Behaviour* b) {
    if (!b->m_enabledCalled) return;
    b->m_enabledCalled = false;
    SafeCall(b, [b] { b->OnDisable(); });
}

void World::OnComponentAttached(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || c->m_gameObject->m_building) return;
    if (c->m_gameObject->m_activeInHierarchy) AwakeAndEnable(b);
}

void World::RefreshRunnable(Behaviour* b) {
    const bool run = b->m_started && b->m_enabled && b->m_gameObject &&
                     b->m_gameObject->m_activeInHierarchy && b->IsAlive();
    for (int k = 1; k < 4; ++k) {
        const int slot = b->m_slots[k];
        if (slot >= 0 && slot < static_cast<int>(m_lists[k].size()) && m_lists[k][slot].b == b)
            m_lists[k][slot].run = run;
    }
}

void World::OnBehaviourEnabledChanged(Behaviour* b) {
    RefreshRunnable(b);
    SceneObject* o = b->m_gameObject;
    if (!o || o->m_building || !o->m_activeInHierarchy || !b->IsAlive()) return;
    if (b->m_enabled)
        AwakeAndEnable(b);
    else
        Disable(b);
}

void World::RefreshActive(SceneObject* o, bool parentActive, std::vector<SceneObject*>& changed) {
    const bool now = parentActive && o->m_activeSelf;
    if (now != o->m_activeInHierarchy) {
        o->m_activeInHierarchy = now;
        changed.push_back(o);
        for (const auto& c : o->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) RefreshRunnable(b);
    }
    for (Transform* c : o->transform()->children())
        RefreshActive(c->gameObject(), now, changed);
}

void World::OnActiveChanged(SceneObject* o, bool /*wasActiveInHierarchy*/) {
    Transform* parent = o->transform()->parent();
    const bool parentActive = parent ? parent->gameObject()->m_activeInHierarchy : true;
    std::vector<SceneObject*> changed;
    RefreshActive(o, parentActive, changed);
    for (SceneObject* s : changed) {
        if (s->m_building || !s->IsAlive()) continue;
        if (s->m_activeInHierarchy)
            Activate(s);
        else
            Deactivate(s);
    }
}

void World::Activate(SceneObject* o) {
    for (Behaviour* b : BehavioursOf(o))
        if (b->IsAlive() && o->m_activeInHierarchy) AwakeAndEnable(b);
}

void World::Deactivate(SceneObject* o) {
    for (Behaviour* b : BehavioursOf(o)) {
        if (!b->IsAlive()) continue;
        Disable(b);
        StopRoutinesOf(b);
    }
}

void World::FinishBuild(const std::vector<SceneObject*>& built) {
    for (SceneObject* o : built)
        o->m_building = false;
    for (SceneObject* o : built)
        if (o->IsAlive() && o->m_activeInHierarchy) Activate(o);
}

// ---- destruction -----------------------------------------------------------------------------

void World::Destroy(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* o = dynamic_cast<SceneObject*>(object)) {
        if (o->m_destroyQueued) return;
        o->m_destroyQueued = true;
    } else if (dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying a Transform is not allowed; destroy its scene object instead.");
        return;
    }
    m_destroyQueue.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
    if (!IsAlive(object)) return;
    if (auto* o = dynamic_cast<SceneObject*>(object))
        DestroyObjectNow(o);
    else if (auto* c = dynamic_cast<Component*>(object))
        DestroyComponentNow(c);
}

void World::Forget(Behaviour* b) {
    for (int k = 0; k < 4; ++k) {
        const int slot = b->m_slots[k];
        if (slot >= 0 && slot < static_cast<int>(m_lists[k].size()) && m_lists[k][slot].b == b) {
            m_lists[k][slot] = {nullptr, false};
            m_compactBehaviours = true;
        }
        b->m_slots[k] = -1;
    }
    StopRoutinesOf(b);
}

void World::DestroyObjectNow(SceneObject* o) {
    if (!o->IsAlive()) return;
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    for (SceneObject* s : subtree)
        s->m_destroyQueued = true;
    for (SceneObject* s : subtree)
        if (s->m_activeInHierarchy)
            for (Behaviour* b : BehavioursOf(s))
                Disable(b);
    for (SceneObject* s : subtree)
        for (Behaviour* b : BehavioursOf(s))
            if (b->m_awoken && b->IsAlive()) SafeCall(b, [b] { b->OnDestroy(); });
    // Hooks may have destroyed parts of the subtree already; collect again what is left.
    if (!o->IsAlive()) return;
    subtree.clear();
    CollectSubtree(o, subtree);
    if (o->transform()->parent())
        o->transform()->DetachFromParent();
    else
        RemoveRoot(o);
    for (SceneObject* s : subtree) {
        for (const auto& c : s->m_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) Forget(b);
            c->MarkDestroyed();
        }
        s->MarkDestroyed();
        ++m_destroyedCount;
        if (s->m_worldIndex >= 0 && s->m_worldIndex < static_cast<int>(m_objects.size()) &&
            m_objects[s->m_worldIndex].get() == s) {
            m_graveyard.push_back(std::move(m_objects[s->m_worldIndex]));
        }
    }
}

void World::DestroyComponentNow(Component* c) {
    SceneObject* o = c->m_gameObject;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Disable(b);
        if (b->m_awoken && b->IsAlive()) SafeCall(b, [b] { b->OnDestroy(); });
        Forget(b);
    }
    if (!c->IsAlive()) return;
    c->MarkDestroyed();
    auto& list = o->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        m_graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::DestroySceneObjects(Scene* scene) {
    const std::vector<SceneObject*> roots = scene->m_roots;
    for (SceneObject* r : roots)
        if (r->IsAlive()) DestroyObjectNow(r);
}

void World::FlushDestroys() {
    for (int guard = 0; !m_destroyQueue.empty() && guard < 64; ++guard) {
        std::vector<Ref<Object>> queue;
        queue.swap(m_destroyQueue);
        for (const Ref<Object>& r : queue) {
            Object* obj = r.get();
            if (!obj) continue;
            if (auto* o = dynamic_cast<SceneObject*>(obj))
                DestroyObjectNow(o);
            else if (auto* c = dynamic_cast<Component*>(obj))
                DestroyComponentNow(c);
        }
    }
    m_graveyard.clear();
    if (std::any_of(m_objects.begin(), m_objects.end(), [](const auto& p) { return !p; })) {
        std::erase_if(m_objects, [](const auto& p) { return !p; });
        for (size_t i = 0; i < m_objects.size(); ++i)
            m_objects[i]->m_worldIndex = static_cast<int>(i);
    }
    if (m_compactBehaviours) {
        for (int k = 0; k < 4; ++k) {
            std::erase_if(m_lists[k], [](const Slot& slot) { return slot.b == nullptr; });
            for (size_t i = 0; i < m_lists[k].size(); ++i)
                m_lists[k][i].b->m_slots[k] = static_cast<int>(i);
        }
        m_compactBehaviours = false;
    }
    std::erase_if(m_routines,
                  [](const auto& e) { return !e->running && (e->state.done || e->stopRequested); });
}

// ---- frame phases ----------------------------------------------------------------------------

void World::RunStarts() {
    for (int guard = 0; !m_pendingStart.empty() && guard < 16; ++guard) {
        std::vector<Ref<Behaviour>> pending;
        pending.swap(m_pendingStart);
        for (const Ref<Behaviour>& r : pending) {
            Behaviour* b = r.get();
            if (!b) continue;
            b->m_startQueued = false;
            if (b->m_started || !b->isActiveAndEnabled()) continue;
            b->m_started = true;
            RefreshRunnable(b);
            SafeCall(b, [b] { b->Start(); });
        }
    }
}

template <class Hook>
void World::RunHook(int list, Hook hook) {
    std::vector<Slot>& v = m_lists[list];
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        // The list may grow during the loop; index, never hold a reference across calls.
        if (!v[i].run) continue;
        Behaviour* b = v[i].b;
        SafeCall(b, [b, &hook] { hook(b); });
    }
}

void World::RunUpdates() {
    RunHook(1, [](Behaviour* b) { b->Update(); });
}

void World::RunLateUpdates() {
    RunHook(2, [](Behaviour* b) { b->LateUpdate(); });
}

void World::RunOnGUI() {
    RunHook(3, [](Behaviour* b) { b->OnGUI(); });
}

void World::BroadcastAppEvent(const AppEvent& e) {
    switch (e.type) {
        case AppEventType::Pause:
            Application::SetPausedState(e.value);
            break;
        case AppEventType::Focus:
            Application::SetFocusedState(e.value);
            break;
        case AppEventType::Quit:
            Application::Quit();
            return;
    }
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i].b;
        if (!b || !b->m_gameObject->m_activeInHierarchy) continue;
        if (e.type == AppEventType::Pause)
            SafeCall(b, [b, &e] { b->OnApplicationPause(e.value); });
        else
            SafeCall(b, [b, &e] { b->OnApplicationFocus(e.value); });
    }
}

void World::BroadcastQuit() {
    if (m_quitSent) return;
    m_quitSent = true;
    const size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = m_behaviours[i].b;
        if (b && b->IsAlive()) SafeCall(b, [b] { b->OnApplicationQuit(); });
    }
}

// ---- routines and delayed calls --------------------------------------------------------------

RoutineId World::StartRoutine(Routine routine, Behaviour* owner) {
    if (!routine.Valid()) return 0;
    if (owner && !(owner->IsAlive() && owner->gameObject()->activeInHierarchy())) {
        Debug::LogError("Routine couldn't be started because the scene object '" +
                        (owner->gameObject() ? owner->gameObject()->name() : std::string("?")) +
                        "' is inactive!");
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    RoutineEntry& e = *entry;
    e.id = m_nextRoutineId++;
    e.owner = owner;
    e.owned = owner != nullptr;
    e.root = std::move(routine);
    e.root.handle().promise().state = &e.state;
    e.state.leaf = e.root.handle();
    m_routines.push_back(std::move(entry));
    Resume(e);
    return e.id;
}

void World::Resume(RoutineEntry& e) {
    e.running = true;
    e.state.wait = RoutineWait::None;
    e.state.leaf.resume();
    e.running = false;
    if (e.state.done && e.state.error) {
        try {
            std::rethrow_exception(e.state.error);
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        } catch (...) {
            Debug::LogError("Unknown exception in a routine");
        }
        e.state.error = nullptr;
    }
}

void World::ResumeRoutines(bool endOfFrame) {
    const int frame = Time::frameCount();
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *m_routines[i];
        if (e.state.done || e.stopRequested || e.running) continue;
        if (e.owned && !e.owner) {
            e.stopRequested = true;
            continue;
        }
        bool ready = false;
        const bool laterFrame = e.state.suspendedFrame < frame;
        switch (e.state.wait) {
            case RoutineWait::NextFrame:
                ready = !endOfFrame && laterFrame;
                break;
            case RoutineWait::EndOfFrame:
                ready = endOfFrame;
                break;
            case RoutineWait::Seconds:
                ready = !endOfFrame && laterFrame && Time::time() >= e.state.resumeAt;
                break;
            case RoutineWait::Until:
                if (!endOfFrame && laterFrame) {
                    try {
                        ready = !e.state.until || e.state.until();
                    } catch (const std::exception& ex) {
                        Debug::LogException(ex);
                        e.stopRequested = true;
                    }
                }
                break;
            case RoutineWait::None:
                break;
        }
        if (ready && !e.stopRequested) Resume(e);
    }
    std::erase_if(m_routines,
                  [](const auto& p) { return !p->running && (p->state.done || p->stopRequested); });
}

void World::StopRoutine(RoutineId id) {
    for (auto& e : m_routines)
        if (e->id == id) e->stopRequested = true;
}

void World::StopRoutinesOf(const Behaviour* owner) {
    for (auto& e : m_routines)
        if (e->owned && e->owner.RawUnchecked() == owner) e->stopRequested = true;
}

size_t World::RunningRoutineCount() const {
    size_t n = 0;
    for (const auto& e : m_routines)
        if (!e->state.done && !e->stopRequested) ++n;
    return n;
}

void World::AddInvoke(Behaviour* owner, Delegate<void()> call, float seconds) {
    if (!call) return;
    m_invokes.push_back(
        {Ref<Behaviour>(owner), std::move(call), Time::time() + seconds, m_nextInvokeOrder++});
}

void World::CancelInvokes(const Behaviour* owner, const Delegate<void()>* call) {
    std::erase_if(m_invokes, [&](const InvokeEntry& e) {
        return e.owner.RawUnchecked() == owner && (!call || e.call == *call);
    });
}

bool World::HasInvokes(const Behaviour* owner) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [owner](const InvokeEntry& e) { return e.owner.RawUnchecked() == owner && e.owner; });
}

void World::RunInvokes() {
    if (m_invokes.empty()) return;
    const float now = Time::time();
    std::vector<InvokeEntry> due;
    std::erase_if(m_invokes, [&](InvokeEntry& e) {
        if (!e.owner) return true;
        if (e.dueTime > now) return false;
        due.push_back(std::move(e));
        return true;
    });
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (InvokeEntry& e : due) {
        Behaviour* b = e.owner.get();
        if (!b) continue;
        SafeCall(b, [&e] { e.call(); });
    }
}

// ---- reset -----------------------------------------------------------------------------------

void World::Reset() {
    for (auto& e : m_routines)
        e->stopRequested = true;
    SceneManager::DestroyAllScenes();
    DestroySceneObjects(m_surviving.get());
    for (auto& o : m_objects)
        if (o && o->IsAlive() && !o->transform()->parent()) DestroyObjectNow(o.get());
    m_destroyQueue.clear();
    m_routines.clear();
    m_invokes.clear();
    m_pendingStart.clear();
    m_graveyard.clear();
    m_objects.clear();
    for (auto& list : m_lists)
        list.clear();
    m_compactBehaviours = false;
    m_quitSent = false;
    m_surviving->m_roots.clear();
    FrameSystems::Run(FramePhase::Reset);
}

}  // namespace engine
