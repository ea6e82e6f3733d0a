#pragma once
// Counts live render resources (textures, targets, materials, shaders) for the device's
// live-object figure, which tests read to prove that dropped resources are freed.
#include <atomic>

namespace engine::render {

class LiveCount {
public:
    LiveCount() { s_count.fetch_add(1, std::memory_order_relaxed); }
    LiveCount(const LiveCount&) : LiveCount() {}
    LiveCount& operator=(const LiveCount&) { return *this; }
    ~LiveCount() { s_count.fetch_sub(1, std::memory_order_relaxed); }

    static long Count() { return s_count.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<long> s_count{0};
};

}  // namespace engine::render
