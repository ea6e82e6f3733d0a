// The play report's `levels` (one entry per level played, with the load that led to it), `frameMs`
// (main-thread time per frame: median, 99th percentile, longest) and
// `drawCalls` (per frame, median).
#include "app/FrameStats.h"
#include "app/LevelLog.h"
#include "app/Report.h"

namespace {

app::ReportRegistrar s_levelsReport([](nlohmann::ordered_json& r) {
    auto levels = nlohmann::ordered_json::array();
    for (const app::LevelLog::Entry& e : app::LevelLog::Entries()) {
        nlohmann::ordered_json l;
        l["id"] = e.id;
        l["scene"] = e.scene;
        l["result"] = e.result;
        l["frames"] = e.frames;
        l["stains"] = e.stains;
        l["decals"] = e.decals;
        l["baths"] = e.baths;
        // A level opened on its own (--scene) came through no change.
        if (e.loadMs >= 0) {
            l["loadMs"] = e.loadMs;
            l["loadMaxFrameMs"] = e.loadMaxFrameMs;
        }
        levels.push_back(l);
    }
    r["levels"] = levels;
    r["frameMs"] = {{"p50", app::FrameStats::FrameMs(0.5)},
                    {"p99", app::FrameStats::FrameMs(0.99)},
                    {"max", app::FrameStats::MaxFrameMs()}};
    r["drawCalls"] = app::FrameStats::MedianDrawCalls();
});

}  // namespace
