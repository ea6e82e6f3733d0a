/*
 * Keeps awoken behaviours in lists addressed by index; each behaviour stores its own places, so
 * updating or removing an entry needs no search. Remove blanks entries and Compact later renumbers
 * what is left.
 */
#include "engine/core/BehaviourLists.h"

namespace engine {

void BehaviourLists::Add(Behaviour* b) {
    b->m_awokenSlot = static_cast<int>(m_all.size());
    m_all.push_back({b, false});
    for (int k = 0; k < Behaviour::kHookCount; ++k) {
        if (!b->HasHook(static_cast<Hook>(k))) continue;
        b->m_hookSlots[k] = static_cast<int>(m_hooks[k].size());
        m_hooks[k].push_back({b, false});
    }
}

// Touches the hook lists only: the flag in m_all stays false, as ForEachAwoken doesn't read it.
void BehaviourLists::SetRunnable(Behaviour* b, bool run) {
    for (int k = 0; k < Behaviour::kHookCount; ++k)
        if (Holds(m_hooks[k], b->m_hookSlots[k], b)) m_hooks[k][b->m_hookSlots[k]].run = run;
}

void BehaviourLists::Remove(Behaviour* b) {
    if (Holds(m_all, b->m_awokenSlot, b)) {
        m_all[b->m_awokenSlot] = {nullptr, false};
        m_holes = true;
    }
    b->m_awokenSlot = -1;
    for (int k = 0; k < Behaviour::kHookCount; ++k) {
        if (Holds(m_hooks[k], b->m_hookSlots[k], b)) {
            m_hooks[k][b->m_hookSlots[k]] = {nullptr, false};
            m_holes = true;
        }
        b->m_hookSlots[k] = -1;
    }
}

// Must not run inside a ForEach loop, whose entry count is fixed at its start. With entries A,
// empty, C, erasing moves C from place 2 to 1, so its stored slot is rewritten to match.
void BehaviourLists::Compact() {
    if (!m_holes) return;
    std::erase_if(m_all, [](const Slot& s) { return s.b == nullptr; });
    for (size_t i = 0; i < m_all.size(); ++i)
        m_all[i].b->m_awokenSlot = static_cast<int>(i);
    for (int k = 0; k < Behaviour::kHookCount; ++k) {
        std::erase_if(m_hooks[k], [](const Slot& s) { return s.b == nullptr; });
        for (size_t i = 0; i < m_hooks[k].size(); ++i)
            m_hooks[k][i].b->m_hookSlots[k] = static_cast<int>(i);
    }
    m_holes = false;
}

void BehaviourLists::Clear() {
    m_all.clear();
    for (auto& list : m_hooks)
        list.clear();
    m_holes = false;
}

}  // namespace engine
