#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/FrameOrder.h"
#include "engine/render/DrawStats.h"

namespace app {

namespace {

struct Stats {
    bool started = false;
    std::chrono::steady_clock::time_point frameStart;
    long drawsAtStart = 0;
    bool inFrame = false;
    std::vector<float> ms;    // one per frame
    std::vector<long> draws;  // one per frame
};

Stats& S() {
    static Stats s;
    return s;
}

template <typename T>
T Quantile(std::vector<T> values, double q) {
    if (values.empty()) return T{};
    const size_t i =
        std::min(values.size() - 1, static_cast<size_t>(std::floor(q * (values.size() - 1) + 0.5)));
    std::nth_element(values.begin(), values.begin() + static_cast<long>(i), values.end());
    return values[i];
}

}  // namespace

void FrameStats::Start() {
    if (S().started) return;
    S().started = true;
    engine::FrameSystems::Register(engine::FrameOrder::kFrameStatsBegin, "frame stats begin", [] {
        Stats& s = S();
        s.frameStart = std::chrono::steady_clock::now();
        s.drawsAtStart = engine::render::DrawStats::total();
        s.inFrame = true;
    });
    engine::FrameSystems::Register(engine::FrameOrder::kFrameStatsEnd, "frame stats end", [] {
        Stats& s = S();
        if (!s.inFrame) return;
        s.inFrame = false;
        s.ms.push_back(
            std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - s.frameStart)
                .count());
        s.draws.push_back(engine::render::DrawStats::total() - s.drawsAtStart);
    });
}

double FrameStats::FrameMs(double quantile) {
    return Quantile(S().ms, quantile);
}

long FrameStats::MedianDrawCalls() {
    return Quantile(S().draws, 0.5);
}

}  // namespace app
