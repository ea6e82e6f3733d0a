#pragma once
// The framework's publish/subscribe bus. Senders raise an IEvent under an integer key; every handler
// registered for the key runs at once, in registration order, on the main thread, over a snapshot
// of the list (handlers may register, detach or trigger during a dispatch; the snapshot is shared
// with the list until one of them changes it). Events can also be
// queued for the per-frame drain, and a routine can wait, with a time-out, for the next event of a key.
// A SceneSingleton that survives scene loads: `EventManager::Instance()->AddListener(...)`.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "flow/EEventType.h"
#include "flow/EventHandle.h"
#include "flow/EventManagerData.h"
#include "flow/EventWaiter.h"
#include "flow/IEvent.h"
#include "foundation/SceneSingleton.h"

class EventManager : public BK::SceneSingleton<EventManager> {
public:
    EventManager();
    ~EventManager() override;

    // Registers an unbound handler at the end of the key's list; false (with a warning) when the
    // handler is empty. The same handler may be registered more than once.
    bool AddListener(EEventType eventKey, EventHandle eventHandle);
    bool AddListener(int eventkey, EventHandle eventHandle);
    // Registers a handler that ends with `owner`: once the owner is destroyed it is skipped and
    // dropped by the next dispatch of its key.
    bool AddListener(int eventkey, EventHandle eventHandle, engine::SceneObject* owner);
    bool AddListener(EEventType eventkey, EventHandle eventHandle, engine::SceneObject* owner);

    // Removes the first registration of the handler under the key. False only when the key has
    // never had a list; true also when nothing matched.
    bool DetachListener(int eventKey, const EventHandle& eventHandle);
    bool DetachListener(EEventType eventKey, const EventHandle& eventHandle);

    // Dispatches now. True when the key has a list (also an empty one). Waiters of the key receive
    // the event either way. A throwing handler is logged and the others still run.
    bool TriggerEvent(IEvent& evt) { return Dispatch(evt, nullptr); }
    bool TriggerEvent(IEvent&& evt) { return TriggerEvent(evt); }

    // Appends to the queue drained each frame; always true.
    bool QueueEvent(std::shared_ptr<IEvent> evt);
    bool QueueEvent(const IEvent& evt) { return QueueEvent(evt.Clone()); }

    // A routine that registers the waiter, then each frame finishes as Received once an event of its
    // key arrived, or as OutOfTime once more than m_waitTime seconds of game time passed. Run it on a
    // behaviour: `owner->StartRoutine(EventManager::Instance()->WaitEvent(waiter))`.
    engine::Routine WaitEvent(std::shared_ptr<EventWaiter> waiter);

    // The per-frame queue drain.
    void Update() override;
    // Replaces the singleton base's reaction: clears the listener table and the queue (not the waiters).
    void OnDestroy() override;

    void Reflect(engine::FieldVisitor& v) override;

    // Registrations under a key, live ones and those of destroyed owners not yet dropped.
    size_t ListenerCount(int key) const;
    bool HasListenerList(int key) const { return m_listenerTable.count(key) != 0; }
    size_t QueuedCount() const { return m_eventQueue.size(); }
    size_t WaiterCount(int key) const;

    bool m_limitQueueProcesing = false;  // limit each frame's drain by m_queueProcessTime
    float m_queueProcessTime = 0;        // seconds: frame deltas summed over the events of one drain

private:
    using Registration = std::unique_ptr<EventManagerData>;

    // A registration as a dispatch meets it: its lifetime test and its call side by side, so the walk
    // reads one array and follows no pointer before the test.
    struct Slot {
        const engine::ObjectHandle* check;
        EventHandle::DirectCall call;
        EventManagerData* data;
    };
    // A key's registrations and the array dispatches walk. The array is the snapshot of the live
    // list: it is rebuilt only after the list changed, and a change while a dispatch walks it moves it
    // aside (kept until the outermost dispatch ends) instead of touching it, so a trigger copies nothing.
    struct Listeners {
        std::vector<Registration> live;  // registration order
        std::vector<Slot> view;          // what dispatches walk; valid while viewId != 0
        std::uint64_t viewId = 0;        // 0: stale, rebuilt by the next dispatch
        int walkers = 0;                 // dispatches walking `view` now
    };

    bool Register(int key, Registration registration);
    // The key's list, or null; small keys through a direct table (the map's nodes do not move).
    Listeners* ListFor(int key) { return key >= 0 && key < kFastKeys ? m_fastLists[key] : SlowListFor(key); }
    Listeners* SlowListFor(int key);
    // Called before `list.live` changes.
    void Changing(Listeners& list);
    void RebuildView(Listeners& list);
    bool Dispatch(IEvent& evt, const std::shared_ptr<IEvent>* shared);
    void DropGoneOwners(int key, const Slot* first, const Slot* end);
    void ServeWaiters(int key, IEvent& evt, const std::shared_ptr<IEvent>* shared);
    void Retire(Registration registration);

    std::unordered_map<int, Listeners> m_listenerTable;
    std::deque<std::shared_ptr<IEvent>> m_eventQueue;
    std::unordered_map<int, std::vector<std::shared_ptr<EventWaiter>>> m_evtWaiterMap;

    static constexpr int kFastKeys = 64;
    std::vector<Listeners*> m_fastLists = std::vector<Listeners*>(kFastKeys);

    int m_dispatchDepth = 0;
    std::uint64_t m_lastViewId = 0;
    const engine::World&
        m_world;  // lives for the process: its destroy count tells a dispatch whether owners died
    // Registrations removed, and arrays moved aside, while a dispatch may still walk them; freed when
    // the outermost dispatch ends.
    std::vector<Registration> m_retired;
    std::vector<std::vector<Slot>> m_oldViews;
};
