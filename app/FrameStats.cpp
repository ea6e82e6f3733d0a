#include "app/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <map>

#include "app/FrameHistogram.h"
#include "app/FrameSlots.h"
#include "app/LevelLoadClock.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/DrawStats.h"
#include "framework/SceneChangeController.h"

namespace app {

namespace {

struct Stats {
    bool started = false;
    std::chrono::steady_clock::time_point frameStart;
    long drawsAtStart = 0;
    bool inFrame = false;
    // 0.001 ms to 100 s in steps of 0.5 %: about 3,700 buckets however long the run.
    FrameHistogram ms{0.001, 100000.0, 1.005};
    double maxMs = 0;  // the longest frame, exactly
    engine::Ref<SceneChangeController> switcher;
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
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - s.frameStart).count();
        s.ms.Add(ms);
        s.maxMs = std::max(s.maxMs, ms);
        ++s.draws[engine::render::DrawStats::total() - s.drawsAtStart];
        // The switcher is made by the first change, which issues a scene load in the frame it starts.
        if (!s.switcher && engine::SceneManager::HasPendingOperations())
            s.switcher = engine::FindObjectOfType<SceneChangeController>();
        LevelLoadClock::FrameEnded(s.frameStart, end, s.switcher && s.switcher->IsChanging());
    });
}

double FrameStats::FrameMs(double quantile) {
    return S().ms.Quantile(quantile);
}

double FrameStats::MaxFrameMs() {
    return S().maxMs;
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
