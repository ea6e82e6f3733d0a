#include "engine/core/FrameSystems.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct Entry {
    FrameSlot slot;
    std::string name;
    std::function<void()> run;
};
// Sorted by (phase, order). Registrations come from static initialisers in any library, so the
// list is a function-local static, built on first use.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
bool Before(const FrameSlot& a, const FrameSlot& b) {
    return a.phase != b.phase ? a.phase < b.phase : a.order < b.order;
}
}  // namespace

bool FrameSystems::Register(FrameSlot slot, std::string name, std::function<void()> run) {
    auto& entries = Entries();
    auto at = std::lower_bound(entries.begin(), entries.end(), slot,
                               [](const Entry& e, const FrameSlot& s) { return Before(e.slot, s); });
    if (at != entries.end() && at->slot == slot) {
        // Static initialisers run before the log stream can be trusted: stderr only.
        std::fprintf(stderr, "frame system '%s' refused: order %d of its phase is held by '%s'\n",
                     name.c_str(), slot.order, at->name.c_str());
        return false;
    }
    entries.insert(at, {slot, std::move(name), std::move(run)});
    return true;
}

void FrameSystems::Run(FramePhase phase) {
    for (const Entry& e : Entries())
        if (e.slot.phase == phase) e.run();
}

std::vector<std::string> FrameSystems::Names(FramePhase phase) {
    std::vector<std::string> out;
    for (const Entry& e : Entries())
        if (e.slot.phase == phase) out.push_back(e.name);
    return out;
}

}  // namespace engine
