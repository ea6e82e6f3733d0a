#pragma once
// The world's lists of awoken behaviours: all of them in wake order, and per frame hook those whose
// type overrides it. Each entry caches "started, enabled and active", so the per-frame loops touch
// only the list.
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class BehaviourLists {
public:
    using Hook = Behaviour::Hook;

    // On Awake: into the list of all and into the list of every hook its type overrides.
    void Add(Behaviour* b);
    void SetRunnable(Behaviour* b, bool run);
    // Leaves an empty place, so that running loops keep their indices; Compact closes them.
    void Remove(Behaviour* b);
    void Compact();
    void Clear();

    // Calls f(b) for each runnable behaviour with `hook`. The list may grow meanwhile (behaviours
    // woken by a hook): those wait for the next pass.
    template <class F>
    void ForEachRunnable(Hook hook, F&& f) {
        std::vector<Slot>& v = m_hooks[static_cast<int>(hook)];
        const size_t n = v.size();
        for (size_t i = 0; i < n; ++i)  // by index: never hold a reference across calls
            if (v[i].run) f(v[i].b);
    }
    // Calls f(b) for each awoken behaviour that is still listed, in wake order.
    template <class F>
    void ForEachAwoken(F&& f) {
        const size_t n = m_all.size();
        for (size_t i = 0; i < n; ++i)
            if (Behaviour* b = m_all[i].b) f(b);
    }

private:
    struct Slot {
        Behaviour* b;
        bool run;
    };
    static bool Holds(const std::vector<Slot>& list, int slot, const Behaviour* b) {
        return slot >= 0 && slot < static_cast<int>(list.size()) && list[slot].b == b;
    }

    std::vector<Slot> m_all;
    std::array<std::vector<Slot>, Behaviour::kHookCount> m_hooks;
    bool m_holes = false;
};

}  // namespace engine
