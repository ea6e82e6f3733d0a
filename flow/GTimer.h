#pragma once
// Coarse delayed and repeating callbacks on a 0.1 s grid of game time. Stepped only by a running
// level driver, once per frame; an entry's index in the slot list is its timer id, and freed slots
// are reused, never removed, so ids stay stable.
#include <memory>
#include <vector>

#include "engine/core/Delegate.h"

namespace MoxUtils {

class GTimer {
public:
    using Handler = engine::Delegate<void()>;

    struct EventItem {
        float fEndTime = 0;  // seconds of game time when due
        float fSecond = 0;   // seconds: the delay, also the repeat period
        void* target = nullptr;
        Handler handler;  // empty: the slot is free
        bool bRepeat = false;
    };

    static GTimer* GetInstance();

    // Arms the first free slot, or the first slot holding the same delay and an equal handler, else
    // appends; the due time counts from the last step's game time. Returns the slot index.
    int SetTimer(float fSecond, Handler handler, bool bRepeat);
    void ClearTimer(float fSecond, const Handler& handler);
    void ClearTimerById(int id);
    // One step: at most one scan of the slots per 0.1 s of game time.
    void OnUpdate();
    // Empties the list and drops the instance; the next GetInstance makes a fresh timer.
    void DoDestroy();

    const std::vector<EventItem>& Listeners() const { return m_listeners; }

    Handler handlerTmp;
    float nNextTime = 0;  // seconds of game time at which the next scan may run
    float fTime = 0;      // seconds of game time at the last step
    float fTime2 = 0;

private:
    std::vector<EventItem> m_listeners;
    // Never freed at exit, so objects torn down late may still clear their timers.
    static inline GTimer* s_instance = nullptr;
};

}  // namespace MoxUtils
