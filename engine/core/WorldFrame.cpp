// The world's frame phases, called by the frame loop in the order engine/platform/MainLoop.cpp lists.
#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/WorldInternal.h"

namespace engine {

void WorldInternal::RunStarts() {
    auto& pendingStart = State().pendingStart;
    // A Start that wakes other behaviours has them start in this frame too, within reason.
    for (int guard = 0; !pendingStart.empty() && guard < 16; ++guard) {
        // Swapped out first, so a Start that queues more behaviours appends to the shared list and
        // not to the vector being walked. Those entries form the next pass; what remains after 16
        // passes waits for the next call.
        std::vector<Ref<Behaviour>> pending;
        pending.swap(pendingStart);
        for (const Ref<Behaviour>& r : pending) {
            Behaviour* b = r.get();
            if (!b) continue;
            // Cleared before the checks below: a behaviour that is inactive now drops out of the
            // list, and AwakeAndEnable can queue it again once it is enabled.
            b->m_startQueued = false;
            if (b->m_started || !b->isActiveAndEnabled()) continue;
            // Raised before RefreshRunnable, which tests it, and before the hook, so a Start that
            // throws is not run a second time.
            b->m_started = true;
            RefreshRunnable(b);
            SafeCall(b, [b] { b->Start(); });
        }
    }
}

// A behaviour becomes runnable only once m_started is set, so its Start comes before its first
// Update.
void WorldInternal::RunUpdates() {
    State().behaviours.ForEachRunnable(Behaviour::Hook::Update,
                                       [](Behaviour* b) { SafeCall(b, [b] { b->Update(); }); });
}

void WorldInternal::RunLateUpdates() {
    State().behaviours.ForEachRunnable(Behaviour::Hook::LateUpdate,
                                       [](Behaviour* b) { SafeCall(b, [b] { b->LateUpdate(); }); });
}

void WorldInternal::RunOnGUI() {
    State().behaviours.ForEachRunnable(Behaviour::Hook::OnGUI,
                                       [](Behaviour* b) { SafeCall(b, [b] { b->OnGUI(); }); });
}

void WorldInternal::ResumeRoutines(bool endOfFrame) {
    State().scheduler.ResumeRoutines(endOfFrame);
}

void WorldInternal::RunInvokes() {
    State().scheduler.RunInvokes();
}

// Carries out the destroys requested during the frame, then frees what they tore down. Timed
// requests that are due join destroyQueue first, so they are handled in the same call.
void WorldInternal::FlushDestroys() {
    WorldState& s = State();
    World& world = World::Get();
    if (!s.timedDestroys.empty()) {
        const float now = Time::time();
        std::erase_if(s.timedDestroys, [](const WorldState::TimedDestroy& d) { return !d.object; });
        // World::Destroy only appends to destroyQueue here, so timedDestroys does not change while
        // it is walked. A request due at 12.5 stays at time 12.4 and goes on the first frame at
        // 12.5 or later.
        for (const WorldState::TimedDestroy& d : s.timedDestroys)
            if (d.dueTime <= now) world.Destroy(d.object.get());
        std::erase_if(s.timedDestroys, [now](const WorldState::TimedDestroy& d) { return d.dueTime <= now; });
    }
    // OnDisable and OnDestroy hooks may request further destroys. Each pass takes one batch, and
    // whatever is left after 64 passes stays queued for the next call.
    for (int guard = 0; !s.destroyQueue.empty() && guard < 64; ++guard) {
        std::vector<Ref<Object>> queue;
        queue.swap(s.destroyQueue);
        for (const Ref<Object>& r : queue) {
            Object* obj = r.get();
            if (!obj) continue;
            if (auto* o = dynamic_cast<SceneObject*>(obj))
                DestroyObjectNow(o);
            else if (auto* c = dynamic_cast<Component*>(obj))
                DestroyComponentNow(c);
        }
    }
    // Freed only after the passes above, because their hooks and loops may still hold raw pointers
    // to objects already torn down.
    s.graveyard.clear();
    auto& objects = world.m_objects;
    // Closing the null slots shifts later objects down, so their indices must be rewritten: [A,
    // null, C] becomes [A, C], and C goes from index 2 to 1.
    if (std::any_of(objects.begin(), objects.end(), [](const auto& p) { return !p; })) {
        std::erase_if(objects, [](const auto& p) { return !p; });
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->m_worldIndex = static_cast<int>(i);
    }
    s.behaviours.Compact();
    s.scheduler.Compact();
}

void WorldInternal::BroadcastAppEvent(const AppEvent& e) {
    switch (e.type) {
        case AppEventType::Pause:
            Application::SetPausedState(e.value);
            break;
        case AppEventType::Focus:
            Application::SetFocusedState(e.value);
            break;
        case AppEventType::Quit:
            // Sends no hook from here: OnApplicationQuit goes out through BroadcastQuit.
            Application::Quit();
            return;
    }
    State().behaviours.ForEachAwoken([&e](Behaviour* b) {
        if (!b->m_gameObject->m_activeInHierarchy) return;
        if (e.type == AppEventType::Pause)
            SafeCall(b, [b, &e] { b->OnApplicationPause(e.value); });
        else
            SafeCall(b, [b, &e] { b->OnApplicationFocus(e.value); });
    });
}

void WorldInternal::BroadcastQuit() {
    WorldState& s = State();
    if (s.quitSent) return;
    // Raised before the hooks, so a call made from inside OnApplicationQuit returns at once.
    s.quitSent = true;
    s.behaviours.ForEachAwoken([](Behaviour* b) {
        if (b->IsAlive()) SafeCall(b, [b] { b->OnApplicationQuit(); });
    });
}

}  // namespace engine
