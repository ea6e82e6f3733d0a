#include "engine/core/FrameSystems.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
    FramePhase phase;
    std::string name;
    std::function<void()> run;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
}  // namespace

void FrameSystems::Register(FramePhase phase, std::string name, std::function<void()> run) {
    Entries().push_back({phase, std::move(name), std::move(run)});
}

void FrameSystems::Run(FramePhase phase) {
    for (const Entry& e : Entries())
        if (e.phase == phase) e.run();
}

}  // namespace engine
