#include <gtest/gtest.h>

#include <algorithm>

#include "app/autoplay/FingerDrag.h"

namespace {

using app::autoplay::FingerDrag;
using Kind = FingerDrag::Kind;

constexpr int kW = 540, kH = 960;

// A runner that eases a tenth of the way to a target each frame; the target follows finger travel
// beyond a dead zone, as a phone's drag steering does (pixels to road units).
struct EasedRunner {
    float x = 0, target = 0, left = 0, right = 0;
    bool down = false;
    float unitsPerPixel, deadZone;
    void Feed(const FingerDrag::Action& a) {
        if (a.kind == Kind::Down) {
            down = true;
            left = a.pos.x - deadZone;
            right = a.pos.x + deadZone;
        } else if (a.kind == Kind::Up) {
            down = false;
        } else if (a.kind == Kind::Move && down) {
            if (a.pos.x < left) {
                target += (a.pos.x - left) * unitsPerPixel;
                left = a.pos.x;
                right = a.pos.x + deadZone;
            } else if (a.pos.x > right) {
                target += (a.pos.x - right) * unitsPerPixel;
                right = a.pos.x;
                left = a.pos.x - deadZone;
            }
            target = std::clamp(target, -4.0f, 4.0f);
        }
        x += (target - x) * 0.1f;
    }
};

TEST(AutoplayFinger, SettlesOnEachAimWithinASecondWhateverTheSteeringsScale) {
    struct Case {
        float unitsPerPixel, deadZone;
    } cases[] = {{0.15f, 15}, {0.05f, 15}, {0.3f, 5}};
    for (const Case& c : cases) {
        EasedRunner runner{.unitsPerPixel = c.unitsPerPixel, .deadZone = c.deadZone};
        FingerDrag finger;
        for (float aim : {-1.2f, 1.2f, 0.5f, 3.5f, -3.0f}) {
            for (int frame = 0; frame < 60; ++frame)
                runner.Feed(finger.Step(aim, runner.x, kW, kH));
            EXPECT_NEAR(runner.x, aim, 0.25f) << "scale " << c.unitsPerPixel << " aim " << aim;
        }
    }
}

TEST(AutoplayFinger, PressesMidScreenLiftsBeforeAnEdgeAndRestsWhenLinedUp) {
    FingerDrag finger;
    EXPECT_EQ(finger.Step(0, 0, kW, kH).kind, Kind::None);  // lined up: no touch at all
    const FingerDrag::Action down = finger.Step(2, 0, kW, kH);
    EXPECT_EQ(down.kind, Kind::Down);
    EXPECT_FLOAT_EQ(down.pos.x, kW / 2.0f);
    // A runner that never moves (steering off): the finger walks right until it lifts near the edge.
    int frames = 0;
    FingerDrag::Action a;
    while ((a = finger.Step(2, 0, kW, kH)).kind == Kind::Move) {
        ASSERT_LT(++frames, 100);
        EXPECT_LE(a.pos.x, kW * (1 - FingerDrag::kEdge) + FingerDrag::kMaxStep);
    }
    EXPECT_EQ(a.kind, Kind::Up);
    EXPECT_EQ(finger.Release().kind, Kind::None);
    EXPECT_EQ(finger.Step(2, 0, kW, kH).kind, Kind::Down);
    EXPECT_EQ(finger.Release().kind, Kind::Up);
}

}  // namespace
