// The world's lifecycle: scene membership, activation, Awake/OnEnable/OnDisable, and tearing down.
#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/WorldInternal.h"

namespace engine {

namespace {
// Returns a copy, so hooks that add or remove components do not disturb the caller's loop. A
// component removed meanwhile stays allocated in the graveyard until the frame's end, which lets
// callers still ask it IsAlive.
std::vector<Behaviour*> BehavioursOf(SceneObject* o) {
    std::vector<Behaviour*> out;
    for (const auto& c : o->components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) out.push_back(b);
    return out;
}
}  // namespace

// ---- scene membership ------------------------------------------------------------------------

void WorldInternal::AddRoot(SceneObject* o) {
    if (o->m_scene) o->m_scene->m_roots.push_back(o);
}

void WorldInternal::RemoveRoot(SceneObject* o) {
    if (!o->m_scene) return;
    auto& roots = o->m_scene->m_roots;
    roots.erase(std::remove(roots.begin(), roots.end(), o), roots.end());
}

// Each object stores its own scene pointer, so the descendants must be rewritten along with the
// root. The root lists are left to the caller.
void WorldInternal::SetScene(SceneObject* root, Scene* scene) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(root, subtree);
    for (SceneObject* s : subtree)
        s->m_scene = scene;
}

// Parents come before their children: A with children B and C, and D under B, gives A, B, D, C.
// The hooks in DestroyObjectNow run in this order.
void WorldInternal::CollectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* c : o->transform()->children())
        CollectSubtree(c->gameObject(), out);
}

void WorldInternal::OnReparent(SceneObject* child, SceneObject* newParent,
                               const std::function<void()>& relink) {
    // Read before relink changes the parent. A root leaves its scene's list first and returns
    // through AddRoot if it ends up without a parent, so a root relinked to no parent moves to the
    // end of the list.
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

// ---- activation and the enable hooks ---------------------------------------------------------

void WorldInternal::AwakeAndEnable(Behaviour* b) {
    if (!b->m_awoken) {
        // Raised before the hook, because Awake may switch the behaviour or its object on and
        // re-enter this method; Awake must not run twice.
        b->m_awoken = true;
        State().behaviours.Add(b);
        SafeCall(b, [b] { b->Awake(); });
        if (!b->IsAlive()) return;
    }
    // Tested after Awake, which may have disabled the behaviour or its object. m_enabledCalled
    // pairs the hooks: OnEnable does not repeat until Disable has cleared it, and OnDisable needs
    // an earlier OnEnable.
    if (b->m_enabled && !b->m_enabledCalled && b->m_gameObject->m_activeInHierarchy) {
        b->m_enabledCalled = true;
        SafeCall(b, [b] { b->OnEnable(); });
    }
    // A disabled behaviour is queued too. RunStarts drops it if it is still off by then, and
    // enabling it later queues it again.
    if (!b->m_started && !b->m_startQueued && b->IsAlive()) {
        b->m_startQueued = true;
        State().pendingStart.emplace_back(b);
    }
}

void WorldInternal::Disable(Behaviour* b) {
    if (!b->m_enabledCalled) return;
    b->m_enabledCalled = false;
    SafeCall(b, [b] { b->OnDisable(); });
}

void WorldInternal::OnComponentAttached(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b || c->m_gameObject->m_building) return;
    if (c->m_gameObject->m_activeInHierarchy) AwakeAndEnable(b);
}

// The behaviour lists keep the last answer given here, so this must be called again whenever one
// of the tested flags changes.
void WorldInternal::RefreshRunnable(Behaviour* b) {
    const bool run = b->m_started && b->m_enabled && b->m_gameObject &&
                     b->m_gameObject->m_activeInHierarchy && b->IsAlive();
    State().behaviours.SetRunnable(b, run);
}

// The runnable state is refreshed before the early return, so it is right even for objects still
// being built. Unlike Deactivate, disabling a single behaviour does not stop its routines.
void WorldInternal::OnBehaviourEnabledChanged(Behaviour* b) {
    RefreshRunnable(b);
    SceneObject* o = b->m_gameObject;
    if (!o || o->m_building || !o->m_activeInHierarchy || !b->IsAlive()) return;
    if (b->m_enabled)
        AwakeAndEnable(b);
    else
        Disable(b);
}

// Only updates flags and records the objects that flipped; no hooks run during the walk. A child
// whose own m_activeSelf is false stays inactive when its parent is switched on, and is not
// recorded.
void WorldInternal::RefreshActive(SceneObject* o, bool parentActive, std::vector<SceneObject*>& changed) {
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

void WorldInternal::OnActiveChanged(SceneObject* o) {
    Transform* parent = o->transform()->parent();
    const bool parentActive = parent ? parent->gameObject()->m_activeInHierarchy : true;
    std::vector<SceneObject*> changed;
    RefreshActive(o, parentActive, changed);
    // All flags in the subtree are settled before the first hook runs. A hook may flip them again,
    // so each object is handled by its current flag, not by the change that put it in the list.
    for (SceneObject* s : changed) {
        if (s->m_building || !s->IsAlive()) continue;
        if (s->m_activeInHierarchy)
            Activate(s);
        else
            Deactivate(s);
    }
}

void WorldInternal::Activate(SceneObject* o) {
    // Both conditions are checked for each behaviour, since an earlier one's hooks may have
    // destroyed the next or deactivated the object.
    for (Behaviour* b : BehavioursOf(o))
        if (b->IsAlive() && o->m_activeInHierarchy) AwakeAndEnable(b);
}

void WorldInternal::Deactivate(SceneObject* o) {
    for (Behaviour* b : BehavioursOf(o)) {
        if (!b->IsAlive()) continue;
        Disable(b);
        State().scheduler.StopRoutinesOf(b);
    }
}

void WorldInternal::FinishBuild(const std::vector<SceneObject*>& built) {
    // Every mark is dropped before the first Awake, so a hook that enables or extends another
    // built object gets that object's hooks run instead of skipped.
    for (SceneObject* o : built)
        o->m_building = false;
    for (SceneObject* o : built)
        if (o->IsAlive() && o->m_activeInHierarchy) Activate(o);
}

// ---- tearing down ----------------------------------------------------------------------------

void WorldInternal::Forget(Behaviour* b) {
    State().behaviours.Remove(b);
    State().scheduler.StopRoutinesOf(b);
}

// Tears down a whole subtree in stages: every OnDisable, then every OnDestroy, then unlinking,
// marking as destroyed and handing ownership to the graveyard. During the hooks the objects are
// therefore still alive and linked.
void WorldInternal::DestroyObjectNow(SceneObject* o) {
    if (!o->IsAlive()) return;
    World& world = World::Get();
    std::vector<SceneObject*> subtree;
    CollectSubtree(o, subtree);
    // Makes World::Destroy ignore these objects if a hook asks for them again.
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
    // Only the top object is unlinked; the links inside the subtree stay as they are.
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
        ++world.m_destroyedCount;
        auto& objects = world.m_objects;
        // Moving the pointer out leaves a null slot instead of erasing it, so the indices of the
        // other objects stay valid until FlushDestroys compacts the vector.
        if (s->m_worldIndex >= 0 && s->m_worldIndex < static_cast<int>(objects.size()) &&
            objects[s->m_worldIndex].get() == s) {
            State().graveyard.push_back(std::move(objects[s->m_worldIndex]));
        }
    }
}

void WorldInternal::DestroyComponentNow(Component* c) {
    SceneObject* o = c->m_gameObject;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        Disable(b);
        if (b->m_awoken && b->IsAlive()) SafeCall(b, [b] { b->OnDestroy(); });
        Forget(b);
    }
    // The hooks above may already have destroyed this component or its whole object. Its teardown
    // is then complete, and going on would repeat it.
    if (!c->IsAlive()) return;
    c->MarkDestroyed();
    auto& list = o->m_components;
    auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
    if (it != list.end()) {
        // Ownership moves to the graveyard before the erase, which then removes an empty slot. The
        // component's memory lasts until the frame's end.
        State().graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void WorldInternal::DestroySceneObjects(Scene* scene) {
    // A copy, because DestroyObjectNow takes each root out of m_roots. A root destroyed by
    // another's hook is still in the copy, hence the IsAlive test.
    const std::vector<SceneObject*> roots = scene->m_roots;
    for (SceneObject* r : roots)
        if (r->IsAlive()) DestroyObjectNow(r);
}

}  // namespace engine
