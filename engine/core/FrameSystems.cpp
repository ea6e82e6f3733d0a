#include "engine/core/FrameSystems.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
struct Entry {
    FramePhase phase;
    std::string name;
    std::function<void()> run;
    int order;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void FrameSystems::Register(FramePhase phase, std::string name, std::function<void()> run, int order) {
    auto& entries = Entries();
    // After every entry of a lower or equal order: a stable insert keeps registration order.
    auto at = std::upper_bound(entries.begin(), entries.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    entries.insert(at, {phase, std::move(name), std::move(run), order});
}

void FrameSystems::Run(FramePhase phase) {
    for (const Entry& e : Entries())
        if (e.phase == phase) e.run();
}

}  // namespace engine
