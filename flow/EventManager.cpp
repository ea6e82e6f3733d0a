/*
 * Delivers events by key, at once through Dispatch or later through Update, which feeds queued
 * events into the same Dispatch. A dispatch walks a flat array built from the key's live list,
 * then hands the event to the key's waiters. Code that alters a live list calls Changing first, so
 * that running walks keep their array, and passes removed registrations to Retire, so that the
 * pointers in that array stay valid. Both leftovers are freed when m_dispatchDepth returns to
 * zero.
 */
#include "flow/EventManager.h"

#include "engine/core/World.h"

#include <algorithm>
#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "foundation/Debugger.h"

HUEWAVE_COMPONENT(EventManager, "EventManager");

EventManager::EventManager() : m_world(engine::World::Get()) {}
EventManager::~EventManager() = default;

bool EventManager::AddListener(EEventType eventKey, EventHandle eventHandle) {
    return AddListener(static_cast<int>(eventKey), std::move(eventHandle));
}

bool EventManager::AddListener(int eventkey, EventHandle eventHandle) {
    if (!eventHandle) {
        BK::Debugger::LogWarning("[Brelko] AddListener failed due to no listener or event key specified.");
        return false;
    }
    return Register(eventkey, std::make_unique<EventManagerData>(std::move(eventHandle)));
}

bool EventManager::AddListener(int eventkey, EventHandle eventHandle, engine::SceneObject* owner) {
    if (!eventHandle) {
        BK::Debugger::LogWarning("AddListener failed due to no listener or event key specified.");
        return false;
    }
    // A null owner is not refused: EventManagerData treats it as already destroyed, so the handler
    // is never called and the key's next dispatch drops it.
    return Register(eventkey, std::make_unique<EventManagerData>(std::move(eventHandle), owner));
}

bool EventManager::AddListener(EEventType eventkey, EventHandle eventHandle, engine::SceneObject* owner) {
    return AddListener(static_cast<int>(eventkey), std::move(eventHandle), owner);
}

bool EventManager::Register(int key, Registration registration) {
    Listeners& list = m_listenerTable[key];
    // Keys 0 to 63 get a direct pointer; negative keys and those from 64 up are looked up in the
    // map. Without this line ListFor would not find a small key's list.
    if (key >= 0 && key < kFastKeys) m_fastLists[key] = &list;
    Changing(list);
    list.live.push_back(std::move(registration));
    return true;
}

EventManager::Listeners* EventManager::SlowListFor(int key) {
    auto it = m_listenerTable.find(key);
    return it == m_listenerTable.end() ? nullptr : &it->second;
}

// Walks counted here are written off, and the view id tells them so. Example: a walk runs on view
// 5 and a handler adds a listener, so the array moves aside and the id becomes 0. A nested trigger
// builds view 6 and, when done, takes its own count back to 0. The outer walk then finds 6 instead
// of 5 and leaves the count alone.
void EventManager::Changing(Listeners& list) {
    if (list.walkers > 0) {
        // Dispatches walk this array: they keep it, and the next dispatch builds a new one.
        m_oldViews.push_back(std::move(list.view));
        list.view.clear();
        list.walkers = 0;
    }
    list.viewId = 0;
}

void EventManager::RebuildView(Listeners& list) {
    // No dispatch walks a stale array (Changing moved it aside), so its buffer is reused.
    list.view.resize(list.live.size());
    for (size_t i = 0; i < list.live.size(); ++i) {
        EventManagerData* data = list.live[i].get();
        list.view[i] = {data->m_check, data->m_call, data};
    }
    // Incrementing first keeps 0 free as the stale mark and gives each build an id that no earlier
    // walk holds.
    list.viewId = ++m_lastViewId;
}

bool EventManager::DetachListener(EEventType eventKey, const EventHandle& eventHandle) {
    return DetachListener(static_cast<int>(eventKey), eventHandle);
}

bool EventManager::DetachListener(int eventKey, const EventHandle& eventHandle) {
    Listeners* found = ListFor(eventKey);
    if (!found) return false;
    auto& live = found->live;
    auto match = std::find_if(live.begin(), live.end(),
                              [&](const Registration& r) { return r->m_handle == eventHandle; });
    if (match != live.end()) {
        Changing(*found);
        // Moved out before the erase, which would otherwise destroy a registration that a running
        // walk still points to. Such a walk can still call it; the detach counts from the next
        // dispatch.
        Registration removed = std::move(*match);
        live.erase(match);
        Retire(std::move(removed));
    }
    return true;
}

void EventManager::Retire(Registration registration) {
    // A dispatch in progress may still hold it in its snapshot.
    if (m_dispatchDepth > 0) m_retired.push_back(std::move(registration));
}

bool EventManager::Dispatch(IEvent& evt, const std::shared_ptr<IEvent>* shared) {
    const int key = evt.GetKey();
    bool result = false;

    if (Listeners* list = ListFor(key)) {
        if (list->viewId == 0) RebuildView(*list);
        // The array stays put for this walk: a change of the list moves it aside, whole.
        const Slot* const first = list->view.data();
        const Slot* const end = first + list->view.size();
        const std::uint64_t viewId = list->viewId;
        ++list->walkers;
        ++m_dispatchDepth;

        // An owner can only die before the dispatch (seen in the loop) or during it (the world's
        // destroy count moves); otherwise the clean-up walk below has nothing to find.
        const std::uint64_t destroyedBefore = m_world.DestroyedCount();
        bool anyOwnerGone = false;
        for (const Slot* at = first; at != end; ++at) {
            // Tested right before each call, so an object destroyed by an earlier handler of this
            // walk is noticed too.
            if (!at->check->object) [[unlikely]] {
                // Its owner or its target is gone; only a gone owner ends the registration.
                if (at->data->m_objRelate && !at->data->m_gameObj) anyOwnerGone = true;
                continue;
            }
            try {
                at->call(evt);
            } catch (const std::exception& e) {
                BK::Debugger::LogError("Exception in EventTrigger: {0}", e);
            } catch (...) {
                BK::Debugger::LogError("Exception in EventTrigger: {0}", "unknown exception");
            }
        }

        // Done walking, unless a change already moved the array aside (or the table was cleared).
        if (Listeners* now = ListFor(key); now && now->viewId == viewId) --now->walkers;
        // Must come before the depth drops: until then, registrations that handlers detached sit
        // in m_retired and the array's data pointers can be read.
        if (anyOwnerGone || m_world.DestroyedCount() != destroyedBefore) DropGoneOwners(key, first, end);

        if (--m_dispatchDepth == 0) {
            m_retired.clear();
            m_oldViews.clear();
        }
        result = true;
    }

    // Runs after the handlers, so a waiter that one of them put in the map for this key gets this
    // event as well.
    if (!m_evtWaiterMap.empty()) ServeWaiters(key, evt, shared);
    return result;
}

void EventManager::DropGoneOwners(int key, const Slot* first, const Slot* end) {
    // Handlers may have changed the table: each registration is looked up in the live list.
    for (const Slot* at = first; at != end; ++at) {
        EventManagerData* data = at->data;
        if (!data->m_objRelate || data->m_gameObj) continue;
        Listeners* list = ListFor(key);
        if (!list) break;
        auto match = std::find_if(list->live.begin(), list->live.end(),
                                  [data](const Registration& r) { return r.get() == data; });
        // A handler or a nested dispatch has already removed it.
        if (match == list->live.end()) continue;
        Changing(*list);
        Registration removed = std::move(*match);
        list->live.erase(match);
        Retire(std::move(removed));
    }
}

void EventManager::ServeWaiters(int key, IEvent& evt, const std::shared_ptr<IEvent>* shared) {
    auto it = m_evtWaiterMap.find(key);
    if (it == m_evtWaiterMap.end()) return;
    // A queued event is shared as it is. One triggered by reference may end with its caller, so it
    // is cloned once, and only when a waiter exists.
    std::shared_ptr<IEvent> kept = shared ? *shared : evt.Clone();
    std::vector<std::shared_ptr<EventWaiter>> waiters;
    waiters.swap(it->second);
    m_evtWaiterMap.erase(it);
    for (const auto& w : waiters)
        w->m_event = kept;
}

bool EventManager::QueueEvent(std::shared_ptr<IEvent> evt) {
    if (evt) m_eventQueue.push_back(std::move(evt));
    return true;
}

void EventManager::Update() {
    float processed = 0;
    // Each event is charged a whole frame delta, not its own running time. With a limit of 0.05
    // and a delta of 0.02, the sums before each event are 0, 0.02 and 0.04, so three run and 0.06
    // stops the drain.
    while (!m_eventQueue.empty() && (!m_limitQueueProcesing || processed <= m_queueProcessTime)) {
        std::shared_ptr<IEvent> evt = std::move(m_eventQueue.front());
        // Popped before dispatching, so handlers may queue more events, which this same drain
        // reaches if the limit allows.
        m_eventQueue.pop_front();
        Dispatch(*evt, &evt);
        if (m_limitQueueProcesing) processed += engine::Time::deltaTime();
    }
}

engine::Routine EventManager::WaitEvent(std::shared_ptr<EventWaiter> waiter) {
    if (!waiter) co_return;
    // First step: only here is the bus itself touched; later steps read the waiter alone.
    m_evtWaiterMap[waiter->m_eventKey].push_back(waiter);
    const float waitTime = waiter->m_waitTime;
    const float start = engine::Time::time();
    for (;;) {
        // Checked before the time-out, so an event that arrived in the final frame still counts as
        // Received.
        if (waiter->m_event) {
            waiter->m_state = EEventWaiterState::Received;
            co_return;
        }
        // A wait time of zero or less never runs out.
        if (waitTime > 0 && engine::Time::time() - start > waitTime) {
            waiter->m_state = EEventWaiterState::OutOfTime;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void EventManager::OnDestroy() {
    for (auto& [key, list] : m_listenerTable) {
        // Saves the arrays of running walks before the table that owns them is cleared.
        Changing(list);
        for (Registration& r : list.live)
            Retire(std::move(r));
    }
    m_listenerTable.clear();
    // These pointers led into the map nodes just freed.
    std::fill(m_fastLists.begin(), m_fastLists.end(), nullptr);
    m_eventQueue.clear();
}

void EventManager::Reflect(engine::FieldVisitor& v) {
    v.Field("m_limitQueueProcesing", m_limitQueueProcesing);
    v.Field("m_queueProcessTime", m_queueProcessTime);
}

size_t EventManager::ListenerCount(int key) const {
    auto it = m_listenerTable.find(key);
    return it == m_listenerTable.end() ? 0 : it->second.live.size();
}

size_t EventManager::WaiterCount(int key) const {
    auto it = m_evtWaiterMap.find(key);
    return it == m_evtWaiterMap.end() ? 0 : it->second.size();
}
