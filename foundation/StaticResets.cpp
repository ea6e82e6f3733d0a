/*
 * Keeps one mutex-guarded list of reset functions for the whole process. A static initialiser
 * hooks RunAll into the frame systems, and types add their resets as they are first used.
 */
#include "foundation/StaticResets.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "engine/core/FrameOrder.h"

namespace BK {

namespace {
// The mutex and the list are function-local statics, so Add works even from a static initialiser
// that runs before this file's own.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}

const bool s_registered = [] {
    engine::FrameSystems::Register(engine::FrameOrder::kResetStatics, "BK.StaticResets",
                                   [] { StaticResets::RunAll(); });
    return true;
}();
}  // namespace

void StaticResets::Add(void (*reset)()) {
    std::lock_guard lock(Lock());
    auto& list = Resets();
    if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
}

void StaticResets::RunAll() {
    // By index and unlocked: a reset may touch another type, which then adds its own reset.
    for (size_t i = 0;; ++i) {
        void (*reset)() = nullptr;
        {
            std::lock_guard lock(Lock());
            // The size is read again on each pass, so a reset added during the run is also
            // executed.
            if (i >= Resets().size()) break;
            reset = Resets()[i];
        }
        reset();
    }
}

}  // namespace BK
