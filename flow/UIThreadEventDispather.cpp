/*
 * Delivers typed notifications to listeners held in a slot list, synchronously and in slot order.
 * Removal only empties a slot, which a later registration can fill. The event object is passed by
 * reference, so handlers of one notification see each other's changes to it.
 */
#include "flow/UIThreadEventDispather.h"

#include "foundation/StaticResets.h"

namespace MoxUtils::UIThreadEventCode {

namespace {
void ResetStatics() {
    UIThreadEventDispather::GetInstance()->DoDestroy();
    *UIThreadEventDispather::GetEventShare() = UIThreadEventNormal{};
}
}  // namespace

UIThreadEventDispather* UIThreadEventDispather::GetInstance() {
    if (!s_instance) {
        s_instance = std::make_unique<UIThreadEventDispather>();
        // Runs once only: DoDestroy keeps the instance, so this branch is not entered again.
        BK::StaticResets::Add(&ResetStatics);
    }
    return s_instance.get();
}

UIThreadEventNormal* UIThreadEventDispather::GetEventShare() {
    if (!s_EventShare) s_EventShare = std::make_unique<UIThreadEventNormal>();
    return s_EventShare.get();
}

void UIThreadEventDispather::AddEventListener(UIThreadEventType nEvent, EventHandler handler, bool bReplace) {
    for (EventItem& item : m_listeners) {
        if (!item.handler) {
            item.nEvent = nEvent;
            item.handler = std::move(handler);
            return;
        }
        if (item.nEvent == nEvent && item.handler == handler) {
            if (bReplace) item.handler = std::move(handler);
            return;
        }
    }
    m_listeners.push_back({nEvent, std::move(handler)});
}

void UIThreadEventDispather::RemoveEventListener(UIThreadEventType nEvent, const EventHandler& handler) {
    for (EventItem& item : m_listeners) {
        if (item.handler && item.nEvent == nEvent && item.handler == handler) {
            // Emptied, not erased, so a Notify in progress does not skip the entry that would move
            // into this index.
            item.handler = {};
            return;
        }
    }
}

void UIThreadEventDispather::Notify(UIThreadEventType nEvent, UIThreadEvent& e) {
    // The list is read live: a matching listener appended by a handler still runs in this
    // notification, and one removed before its turn does not.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (!m_listeners[i].handler || m_listeners[i].nEvent != nEvent) continue;
        EventHandler h = m_listeners[i].handler;  // a handler may add listeners and move the list
        h(e);
    }
}

void UIThreadEventDispather::DoDestroy() {
    for (EventItem& item : m_listeners)
        item.handler = {};
    m_listeners.clear();
}

}  // namespace MoxUtils::UIThreadEventCode
