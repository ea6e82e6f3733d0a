#include "flow/GTimer.h"

#include "engine/core/Time.h"
#include "foundation/StaticResets.h"

namespace MoxUtils {

namespace {
// Instances dropped by DoDestroy while one of their handlers was running stay alive until the
// next drop, so a handler that tears the timer down does not pull the list from under the walk.
std::vector<GTimer*>& Retired() {
    static auto* retired = new std::vector<GTimer*>();
    return *retired;
}

void ResetStatics() {
    GTimer::GetInstance()->DoDestroy();
    for (GTimer* t : Retired())
        delete t;  // runs between worlds, never inside a scan
    Retired().clear();
}
}  // namespace

GTimer* GTimer::GetInstance() {
    if (!s_instance) {
        s_instance = new GTimer();
        BK::StaticResets::Add(&ResetStatics);
    }
    return s_instance;
}

int GTimer::SetTimer(float fSecond, Handler handler, bool bRepeat) {
    auto arm = [&](EventItem& e) {
        e.fSecond = fSecond;
        e.handler = std::move(handler);
        e.bRepeat = bRepeat;
        e.fEndTime = fTime + fSecond;
    };
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        EventItem& e = m_listeners[i];
        if (!e.handler || (e.fSecond == fSecond && e.handler == handler)) {
            arm(e);
            return static_cast<int>(i);
        }
    }
    m_listeners.emplace_back();
    arm(m_listeners.back());
    return static_cast<int>(m_listeners.size()) - 1;
}

void GTimer::ClearTimer(float fSecond, const Handler& handler) {
    for (EventItem& e : m_listeners) {
        if (e.handler && e.fSecond == fSecond && e.handler == handler) {
            e.target = nullptr;
            e.handler = {};
            return;
        }
    }
}

void GTimer::ClearTimerById(int id) {
    if (id < 0 || id >= static_cast<int>(m_listeners.size())) return;
    m_listeners[id].target = nullptr;
    m_listeners[id].handler = {};
}

void GTimer::OnUpdate() {
    fTime = engine::Time::time();
    if (fTime < nNextTime) return;
    nNextTime = fTime + 0.1f;
    // By index, re-reading the size: handlers may append (visited in this walk) or re-arm slots.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        EventItem& e = m_listeners[i];
        if (!e.handler || e.fEndTime > fTime) continue;
        handlerTmp = e.handler;
        if (e.bRepeat) {
            e.fEndTime = fTime + e.fSecond;
        } else {
            e.target = nullptr;
            e.handler = {};
        }
        Handler run = handlerTmp;  // the slot may be reused by the handler itself
        run();
        if (s_instance != this) return;  // the handler dropped this timer
    }
}

void GTimer::DoDestroy() {
    m_listeners.clear();
    if (s_instance == this) {
        Retired().push_back(this);
        s_instance = nullptr;
    }
}

}  // namespace MoxUtils
