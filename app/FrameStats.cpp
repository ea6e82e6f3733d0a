#include "app/FrameStats.h"

#include <chrono>
#include <map>

#include "app/FrameHistogram.h"
#include "app/FrameSlots.h"
#include "engine/render/DrawStats.h"

namespace app {

namespace {

struct Stats {
    bool started = false;
    std::chrono::steady_clock::time_point frameStart;
    long drawsAtStart = 0;
    bool inFrame = false;
    // 0.001 ms to 100 s in steps of 0.5 %: about 3,700 buckets however long the run.
    FrameHistogram ms{0.001, 100000.0, 1.005};
    std::map<long, uint64_t> draws;  // frames by their draw calls: as many entries as distinct counts
};

Stats& S() {
    static Stats s;
    return s;
}

}  // namespace

void FrameStats::Start() {
    if (S().started) return;
    S().started = true;
    engine::FrameSystems::Register(app::FrameSlots::kFrameStatsBegin, "frame stats begin", [] {
        Stats& s = S();
        s.frameStart = std::chrono::steady_clock::now();
        s.drawsAtStart = engine::render::DrawStats::total();
        s.inFrame = true;
    });
    engine::FrameSystems::Register(app::FrameSlots::kFrameStatsEnd, "frame stats end", [] {
        Stats& s = S();
        if (!s.inFrame) return;
        s.inFrame = false;
        s.ms.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s.frameStart)
                     .count());
        ++s.draws[engine::render::DrawStats::total() - s.drawsAtStart];
    });
}

double FrameStats::FrameMs(double quantile) {
    return S().ms.Quantile(quantile);
}

long FrameStats::MedianDrawCalls() {
    const Stats& s = S();
    const uint64_t frames = s.ms.count();
    if (frames == 0) return 0;
    const uint64_t rank = frames / 2;  // round(0.5 * (n - 1)), the rank the frame times use
    uint64_t seen = 0;
    for (const auto& [calls, n] : s.draws) {
        seen += n;
        if (seen > rank) return calls;
    }
    return 0;
}

}  // namespace app
