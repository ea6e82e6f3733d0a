// Every engine system linked into one binary: within each phase they run in the table's order, not
// in the order the linker happened to run their registrations.
#include <gtest/gtest.h>

#include "engine/core/FrameSystems.h"

namespace {

using engine::FramePhase;
using engine::FrameSystems;
using Names = std::vector<std::string>;

TEST(FrameSystemOrder, EachPhaseRunsItsSystemsInTheTablesOrder) {
    const struct {
        FramePhase phase;
        Names names;
    } kCases[] = {
        {FramePhase::Input, {"ui.events"}},
        {FramePhase::Physics, {"physics contacts"}},
        {FramePhase::Animate, {"timelines", "tweens", "animators"}},
        {FramePhase::Render, {"render.cameras"}},
        {FramePhase::Canvas, {"ui.canvases"}},
        {FramePhase::GUI, {"render.flush2d", "ui.gui"}},
#ifdef HUEWAVE_HAS_WINDOW
        {FramePhase::Present, {"render.present", "window.events"}},
#else
        {FramePhase::Present, {"render.present"}},
#endif
        {FramePhase::Reset,
         {"ui.events", "physics", "timelines", "tweens", "animators", "virtual cameras", "ui.canvases",
          "ui.layout", "ui.gui"}},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(FrameSystems::Names(c.phase), c.names) << "phase " << static_cast<int>(c.phase);
}

}  // namespace
