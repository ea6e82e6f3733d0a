#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/RoadMarks.h"

namespace {

using app::autoplay::AimX;
using app::autoplay::RoadMark;

TEST(AutoplayAim, LinesUpWithTheFirstItemNotYetClearedByTheGarment) {
    // A dropper left, a narrow stretch right of centre, a dropper on the right.
    const std::vector<RoadMark> road{{-1.2f, 10, 11}, {0.5f, 20, 30}, {1.2f, 40, 41}};
    struct Case {
        float z, x, aim;
    } cases[] = {
        {0, 0, -1.2f},         // before everything: the first dropper
        {12, -1.2f, -1.2f},    // just past it, the garment she carries behind is still under it
        {13.6f, -1.2f, 0.5f},  // cleared: on to the narrow stretch
        {29, 0.5f, 0.5f},      // inside the stretch
        {33, 0.5f, 1.2f},      // the last dropper
        {50, 1.0f, 1.0f},      // nothing ahead: no steering
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AimX(road, c.z, c.x), c.aim) << "at z " << c.z;
    EXPECT_FLOAT_EQ(AimX({}, 5, 0.3f), 0.3f);
}

TEST(AutoplayAim, OfDroppersSideBySideTakesTheOneNearerTheRunner) {
    const std::vector<RoadMark> road{{-1.5f, 10, 11}, {1.5f, 10.2f, 11.2f}};
    EXPECT_FLOAT_EQ(AimX(road, 0, -0.4f), -1.5f);
    EXPECT_FLOAT_EQ(AimX(road, 0, 0.4f), 1.5f);
}

TEST(AutoplayAim, SpreadsSuccessiveDroppersLeftAndRightButNotOtherItems) {
    std::vector<RoadMark> road{
        {0, 10, 11, true}, {0, 15, 25, false}, {1, 20, 21, true}, {1, 30, 31, true}, {1, 40, 41, true}};
    app::autoplay::SpreadDroppers(road, 0.3f);
    const float want[] = {0, 0, 0.7f, 1.3f, 1};
    for (size_t i = 0; i < road.size(); ++i)
        EXPECT_FLOAT_EQ(road[i].x, want[i]) << i;
}

TEST(AutoplayAim, ADropperIsWhereItsRayCrossesTheGarmentsHeight) {
    using app::autoplay::DropperMark;
    const RoadMark straight = DropperMark({1.5f, 5.4f, 40}, {0, 1, 0});
    EXPECT_FLOAT_EQ(straight.x, 1.5f);
    EXPECT_FLOAT_EQ(straight.zMin, 39.25f);
    EXPECT_FLOAT_EQ(straight.zMax, 40.75f);
    EXPECT_TRUE(straight.dropper);
    // Tilted 45 degrees towards the runner: the ray is at 2 high 3.4 before the nozzle, at 0.5 high 4.9.
    const float s = std::sqrt(0.5f);
    const RoadMark tilted = DropperMark({-1, 5.4f, 40}, {0, s, s});
    EXPECT_FLOAT_EQ(tilted.x, -1);
    EXPECT_NEAR(tilted.zMin, 40 - 4.9f - 0.75f, 1e-4f);
    EXPECT_NEAR(tilted.zMax, 40 - 3.4f + 0.75f, 1e-4f);
}

}  // namespace
