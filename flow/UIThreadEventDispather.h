#pragma once
// A synchronous notifier for the run's three event types (run state changed, trigger contact,
// collision contact). Senders share one reusable event object; handlers run at once, in
// registration order, and must copy what they need before the next notification.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"

namespace MoxUtils::UIThreadEventCode {

enum class UIThreadEventType : int { GameStateChange = 0, OnTriggerEnter = 1, OnCollisionEnter = 2 };

class UIThreadEvent {
public:
    virtual ~UIThreadEvent() = default;
};

class UIThreadEventNormal : public UIThreadEvent {
public:
    int nValue = 0;
    std::string strValue;
    std::any objValue;
};

using EventHandler = engine::Delegate<void(UIThreadEvent&)>;

class UIThreadEventDispather {
public:
    struct EventItem {
        UIThreadEventType nEvent = UIThreadEventType::GameStateChange;
        EventHandler handler;  // empty: a free slot
    };

    static UIThreadEventDispather* GetInstance();
    static UIThreadEventNormal* GetEventShare();

    // Takes the first free slot; an equal registration of the same type is kept (its handler
    // replaced when bReplace); otherwise appends.
    void AddEventListener(UIThreadEventType nEvent, EventHandler handler, bool bReplace);
    void RemoveEventListener(UIThreadEventType nEvent, const EventHandler& handler);
    void Notify(UIThreadEventType nEvent, UIThreadEvent& e);
    // Frees every registration and empties the list; the instance stays.
    void DoDestroy();

    const std::vector<EventItem>& Listeners() const { return m_listeners; }

private:
    std::vector<EventItem> m_listeners;
    static inline std::unique_ptr<UIThreadEventNormal> s_EventShare;
    static inline std::unique_ptr<UIThreadEventDispather> s_instance;
};

}  // namespace MoxUtils::UIThreadEventCode
