#pragma once
// A list of per-frame callbacks with slot reuse: whoever needs them steps OnUpdate from a
// component's per-frame hook (nothing in the game does). Freed slots are reused, never removed.
#include <vector>

#include "engine/core/Delegate.h"

namespace MoxUtils {

class FrameUpdateListener {
public:
    using Handler = engine::Delegate<void()>;

    static FrameUpdateListener* GetInstance();

    // -1 for an empty handler. With bReplace an equal handler keeps its slot, else the last free
    // slot is taken; without it the first free slot. Appends when no slot was taken.
    int Add(Handler handler, bool bReplace);
    void Remove(int nIndex);
    void Remove(const Handler& handler);
    void OnUpdate();
    void DoDestroy();

    const std::vector<Handler>& Listeners() const { return m_listeners; }
    Handler handlerTmp;

private:
    std::vector<Handler> m_listeners;  // an empty entry is a free slot
    static inline FrameUpdateListener* s_instance = nullptr;
};

}  // namespace MoxUtils
