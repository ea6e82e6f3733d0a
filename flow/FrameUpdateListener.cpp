/*
 * Keeps per-frame callbacks in a slot list and runs the occupied slots in index order on each
 * OnUpdate. The index from Add serves as the id for Remove, until DoDestroy clears the list.
 */
#include "flow/FrameUpdateListener.h"

#include "foundation/StaticResets.h"

namespace MoxUtils {

namespace {
void ResetStatics() {
    FrameUpdateListener::GetInstance()->DoDestroy();
}
}  // namespace

FrameUpdateListener* FrameUpdateListener::GetInstance() {
    if (!s_instance) {
        s_instance = new FrameUpdateListener();
        BK::StaticResets::Add(&ResetStatics);
    }
    return s_instance;
}

int FrameUpdateListener::Add(Handler handler, bool bReplace) {
    if (!handler) return -1;
    int slot = -1;
    if (bReplace) {
        // Scans to the end, since an equal handler may sit behind a free slot. With A, free, B,
        // free, adding B returns 2 and adding C takes slot 3.
        for (size_t i = 0; i < m_listeners.size(); ++i) {
            if (m_listeners[i] && m_listeners[i] == handler) return static_cast<int>(i);
            if (!m_listeners[i]) slot = static_cast<int>(i);
        }
    } else {
        for (size_t i = 0; i < m_listeners.size() && slot < 0; ++i)
            if (!m_listeners[i]) slot = static_cast<int>(i);
    }
    if (slot >= 0) {
        m_listeners[slot] = std::move(handler);
        return slot;
    }
    m_listeners.push_back(std::move(handler));
    return static_cast<int>(m_listeners.size()) - 1;
}

void FrameUpdateListener::Remove(int nIndex) {
    // Emptied, not erased: erasing would shift the later indices that callers hold.
    if (nIndex >= 0 && nIndex < static_cast<int>(m_listeners.size())) m_listeners[nIndex] = {};
}

void FrameUpdateListener::Remove(const Handler& handler) {
    for (Handler& h : m_listeners) {
        if (h && h == handler) {
            h = {};
            return;
        }
    }
}

void FrameUpdateListener::OnUpdate() {
    // The size is read again each pass, so a callback appended during the walk still runs in this
    // step.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        if (!m_listeners[i]) continue;
        handlerTmp = m_listeners[i];  // a callback may add and move the list
        handlerTmp();
    }
}

void FrameUpdateListener::DoDestroy() {
    // The instance is kept (callers hold it); only its slots go.
    m_listeners.clear();
}

}  // namespace MoxUtils
