/*
 * Keeps a list of routines and a list of delayed calls, and moves both forward when the frame loop
 * calls in. A routine runs from StartRoutine to its first suspension, and ResumeRoutines then
 * continues it when its recorded wait is over. Stopping a routine just sets a flag; Compact erases
 * flagged and finished entries later, so a routine may stop itself or others while the list is
 * being walked. RunInvokes takes the due calls out of their list before running them.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// The coroutine keeps a pointer to `state`, so an entry must not move while its routine exists;
// the list therefore holds entries by unique_ptr. `owned` tells a world-level routine from one
// whose owner has since gone, as `owner` is null in both cases.
struct Scheduler::RoutineEntry {
    RoutineId id = 0;
    Ref<Behaviour> owner;
    bool owned = false;
    Routine root;
    RoutineState state;
    bool running = false;
    bool stopRequested = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

RoutineId Scheduler::StartRoutine(Routine routine, Behaviour* owner) {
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
    // The first stretch runs here, before the caller has the id.
    Resume(e);
    return e.id;
}

void Scheduler::Resume(RoutineEntry& e) {
    e.running = true;
    // Cleared so that an old wait can't carry over; ResumeRoutines never finds None ready.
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

void Scheduler::ResumeRoutines(bool endOfFrame) {
    const int frame = Time::frameCount();
    // By index and up to the count at the start: a resumed routine may start others.
    const size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        // Refers to the heap entry, not the vector slot, so it stays valid when a resumed routine
        // starts another and the vector grows.
        RoutineEntry& e = *m_routines[i];
        if (e.state.done || e.stopRequested || e.running) continue;
        if (e.owned && !e.owner) {
            e.stopRequested = true;
            continue;
        }
        bool ready = false;
        // A routine suspended in frame 10 is ready in frame 11 at the earliest, even if its time
        // or condition is met sooner. The end-of-frame wait skips this test.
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
                        // An empty condition counts as met. One that throws is logged and ends its
                        // routine.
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
    Compact();
}

void Scheduler::Compact() {
    // A routine still on the call stack is kept, because erasing it would destroy the coroutine
    // that is executing.
    std::erase_if(m_routines,
                  [](const auto& e) { return !e->running && (e->state.done || e->stopRequested); });
}

void Scheduler::StopRoutine(RoutineId id) {
    for (auto& e : m_routines)
        if (e->id == id) e->stopRequested = true;
}

void Scheduler::StopRoutinesOf(const Behaviour* owner) {
    for (auto& e : m_routines)
        if (e->owned && e->owner.RawUnchecked() == owner) e->stopRequested = true;
}

size_t Scheduler::RunningRoutineCount() const {
    size_t n = 0;
    for (const auto& e : m_routines)
        if (!e->state.done && !e->stopRequested) ++n;
    return n;
}

void Scheduler::AddInvoke(Behaviour* owner, Delegate<void()> call, float seconds) {
    if (!call) return;
    m_invokes.push_back(
        {Ref<Behaviour>(owner), std::move(call), Time::time() + seconds, m_nextInvokeOrder++});
}

void Scheduler::CancelInvokes(const Behaviour* owner, const Delegate<void()>* call) {
    std::erase_if(m_invokes, [&](const InvokeEntry& e) {
        return e.owner.RawUnchecked() == owner && (!call || e.call == *call);
    });
}

bool Scheduler::HasInvokes(const Behaviour* owner) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(),
                       [owner](const InvokeEntry& e) { return e.owner.RawUnchecked() == owner && e.owner; });
}

void Scheduler::RunInvokes() {
    if (m_invokes.empty()) return;
    const float now = Time::time();
    // One pass that moves each entry to where it belongs; a removal predicate must not move
    // elements, so std::erase_if cannot do this.
    std::vector<InvokeEntry> due, waiting;
    for (InvokeEntry& e : m_invokes) {
        if (!e.owner) continue;
        (e.dueTime <= now ? due : waiting).push_back(std::move(e));
    }
    // Waiting calls go back before any due call runs. A call that adds another, even with a delay
    // of 0, puts it in this list, where it waits for the next RunInvokes.
    m_invokes.swap(waiting);
    std::sort(due.begin(), due.end(), [](const InvokeEntry& a, const InvokeEntry& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (InvokeEntry& e : due) {
        // Checked again because an earlier call in this pass may have destroyed the owner.
        if (!e.owner) continue;
        try {
            e.call();
        } catch (const std::exception& ex) {
            Debug::LogException(ex);
        } catch (...) {
            Debug::LogError("Unknown exception in a delayed call");
        }
    }
}

void Scheduler::StopAll() {
    for (auto& e : m_routines)
        e->stopRequested = true;
}

void Scheduler::Clear() {
    m_routines.clear();
    m_invokes.clear();
}

}  // namespace engine
