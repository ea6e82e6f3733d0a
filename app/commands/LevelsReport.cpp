// The play report's `levels` (one entry per level played), `frameMs` (main-thread time per frame) and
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
        levels.push_back(l);
    }
    r["levels"] = levels;
    r["frameMs"] = {{"p50", app::FrameStats::FrameMs(0.5)}, {"p99", app::FrameStats::FrameMs(0.99)}};
    r["drawCalls"] = app::FrameStats::MedianDrawCalls();
});

}  // namespace
