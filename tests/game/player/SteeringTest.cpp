// Steering from finger travel: the dead zone, its re-anchoring, the clamp to the road and what
// reaches the runner, for the variant the driver uses and the one kept beside it. Input is fed and
// the frame's edges taken by hand, one steering step per frame.
#include <gtest/gtest.h>

#include "../RunLevel.h"
#include "engine/input/Input.h"
#include "game/player/PlayTouchLeftRightA.h"
#include "game/player/PlayTouchLeftRightB.h"
#include "game/player/Player.h"

namespace Huewave {
namespace {

// Only the steering is stepped here, neither the world nor the runner's OnUpdate(). The runner's
// target changes while its position stays put unless a test moves the node by hand.
class Steering : public ::testing::Test {
protected:
    Steering() {
        level.context->driverStepOn = true;  // what a running driver sets
        // Made in the constructor body, when world and level already exist, because the runner
        // picks up its nodes and settings from them.
        level.context->player = std::make_shared<PlayerCode::Player>();
        // Without the start the runner would refuse every target and tar_x would stay 0.
        runner().DoStart();
    }
    PlayerCode::Player& runner() { return *level.context->player; }

    // One frame: 'd' press, 'm' held move, 'u' release, '-' held still, at screen x.
    template <class Touch>
    void Frame(Touch& touch, char op, float x) {
        const engine::Vector2 at(x, 300);
        if (op == 'd') engine::Input::PointerDown(at);
        if (op == 'm') engine::Input::PointerMove(at);
        if (op == 'u') engine::Input::PointerUp(at);
        // Turns the events fed above into this frame's edges, so it has to come after them and
        // before the steering reads the input. With '-' nothing is fed and the finger counts as
        // held where it was.
        engine::Input::BeginFrame();
        touch.OnUpdate();
    }

    engine::testing::HeadlessWorld world{engine::testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    testing::RunLevel level{world};
};

// One frame of input and the whole state expected after it. Rows build on each other, so changing
// or removing one shifts the values of those that follow.
struct Drag {
    char op;
    float x;
    float tarX, left, right;  // after the frame
    const char* what;
};

// Travel counts from the edge crossed, at 0.15 per pixel. From 485..515, a move to 530 is 15 px
// past the right edge: 15 * 0.15 = 2.25, and the zone becomes 515..530. Going back to 514 is 1 px
// past the left edge, so 2.25 - 0.15 = 2.1. The move to 600 would add 10.5 and is cut to 4; the
// excess is not kept, so 5 px back gives 4 - 0.75 = 3.25 at once.
TEST_F(Steering, DeadZoneReanchorsAndTheTargetAccumulatesClampedToTheRoad) {
    PlayTouchLeftRightA touch;
    const Drag drags[] = {
        {'d', 500, 0, 485, 515, "a touch opens a zone twice mistouch wide"},
        {'m', 510, 0, 485, 515, "inside the zone: nothing"},
        {'m', 530, 2.25f, 515, 530, "15 px out to the right"},
        {'m', 520, 2.25f, 515, 530, "back inside: nothing"},
        {'m', 514, 2.1f, 514, 529, "1 px out to the left"},
        {'m', 529, 2.1f, 514, 529, "a reversal needs mistouch first"},
        {'m', 530, 2.25f, 515, 530, "on the right edge's far side again"},
        {'m', 600, 4, 585, 600, "a long drag stops at the road's width"},
        {'m', 700, 4, 685, 700, "and stays there"},
        {'m', 680, 3.25f, 680, 695, "travel back lowers it at once"},
        {'u', 680, 3.25f, 680, 695, "lifting keeps the target"},
        {'d', 100, 3.25f, 85, 115, "a new touch does not reset it"},
        {'m', 80, 2.5f, 80, 95, "the second drag continues from it"},
        {'m', -100, -4, -100, -85, "clamped on the left"},
    };
    for (const Drag& d : drags) {
        Frame(touch, d.op, d.x);
        EXPECT_NEAR(touch.m_tarX, d.tarX, 1e-4f) << d.what;
        EXPECT_FLOAT_EQ(touch.m_left, d.left) << d.what;
        EXPECT_FLOAT_EQ(touch.m_right, d.right) << d.what;
        EXPECT_FLOAT_EQ(runner().tar_x, touch.m_tarX) << d.what << ": the runner takes every registered move";
    }
    // The last move is 180 px to the left, far more than the road is wide, and still ends exactly
    // on the bound.
    EXPECT_FLOAT_EQ(touch.m_tarX, -4.0f);
}

// The steering keeps its own total and the runner a copy, which part while the runner refuses
// targets. 10 px add 1.5 to 2.25, making 3.75, and the last pixel adds 0.15. The runner then jumps
// from 2.25 to 3.9, because the total is handed over and not the step.
TEST_F(Steering, TargetKeepsAccumulatingWhileTheRunnerRefusesIt) {
    PlayTouchLeftRightA touch;
    Frame(touch, 'd', 500);
    Frame(touch, 'm', 530);  // +2.25
    runner().m_bEnableX = false;
    Frame(touch, 'm', 540);  // +1.5
    EXPECT_NEAR(touch.m_tarX, 3.75f, 1e-4f);
    EXPECT_NEAR(runner().tar_x, 2.25f, 1e-4f) << "not written while m_bEnableX is off";
    runner().m_bEnableX = true;
    Frame(touch, '-', 540);
    EXPECT_NEAR(runner().tar_x, 2.25f, 1e-4f) << "only a registered move hands it over";
    Frame(touch, 'm', 541);
    EXPECT_NEAR(runner().tar_x, 3.9f, 1e-4f) << "the accumulated value arrives with the next move";
}

TEST_F(Steering, PressAndMoveInOneFrameOnlyBegins) {
    PlayTouchLeftRightA touch;
    engine::Input::PointerDown({500, 300});
    engine::Input::PointerMove({600, 300});
    engine::Input::BeginFrame();
    touch.OnUpdate();
    EXPECT_FLOAT_EQ(touch.m_tarX, 0.0f);
    // 600 - 15 = 585: the zone is centred on the latest position, so the 100 px since the press
    // are not counted as travel.
    EXPECT_FLOAT_EQ(touch.m_left, 585.0f) << "the zone opens where the finger is in that frame";
    EXPECT_TRUE(touch.m_bIsMouseDown);
}

TEST_F(Steering, ATapWithinOneFrameEndsItsDragSoTheNextPressBegins) {
    PlayTouchLeftRightA touch;
    engine::Input::PointerDown({500, 300});
    engine::Input::PointerUp(engine::Vector2(500, 300));
    engine::Input::BeginFrame();
    touch.OnUpdate();
    // The release wins over a press in the same frame; a drag left open would carry the old zone
    // around 500 into the next touch.
    EXPECT_FALSE(touch.m_bIsMouseDown);
    Frame(touch, 'd', 100);
    Frame(touch, 'm', 90);
    EXPECT_FLOAT_EQ(touch.m_left, 85.0f) << "the press opened its own zone";
    EXPECT_FLOAT_EQ(touch.m_tarX, 0.0f) << "inside it: no travel";
}

TEST_F(Steering, DisabledDriverDropsTheDragAndStopsTheRunnerWhereSheIs) {
    PlayTouchLeftRightA touch;
    Frame(touch, 'd', 500);
    Frame(touch, 'm', 530);
    // Set by hand to a value other than the target of 2.25, so that MoveZero taking the position
    // can be told from the target merely staying.
    level.node->transform()->SetLocalPosition({1.5f, 0, 0});
    level.context->driverStepOn = false;
    Frame(touch, 'm', 560);
    EXPECT_FALSE(touch.m_bIsMouseDown);
    EXPECT_NEAR(touch.m_tarX, 2.25f, 1e-4f) << "no travel registers";
    EXPECT_FLOAT_EQ(runner().tar_x, 1.5f) << "MoveZero";
    level.context->driverStepOn = true;
    // The flag is back on and the finger never lifted, but the dropped drag must not resume: 600
    // would otherwise add travel.
    Frame(touch, 'm', 600);
    EXPECT_NEAR(touch.m_tarX, 2.25f, 1e-4f) << "a held finger needs a new press after that";
}

// movex is the raw travel in pixels and keeps its last value while the finger is inside the zone.
// At 530 it is 530 - 515 = 15, and the zone moves to 515.1..530.1. From there 514 is 514 - 515.1 =
// -1.1, and the zone becomes 513.9..528.9.
TEST_F(Steering, VariantBReanchorsATenthOfAPixelInsideAndKeepsNoTarget) {
    PlayTouchLeftRightB touch;
    // A target other than 0, so that a reset would be noticed as well as a move.
    runner().tar_x = 1.0f;
    const struct {
        char op;
        float x, movex, left, right;
        const char* what;
    } drags[] = {
        {'d', 500, 0, 485, 515, "same zone on a touch"},
        {'m', 510, 0, 485, 515, "inside: nothing"},
        {'m', 530, 15, 515.1f, 530.1f, "right: the finger sits 0.1 px inside"},
        {'m', 520, 15, 515.1f, 530.1f, "inside again"},
        {'m', 514, -1.1f, 513.9f, 528.9f, "left: 0.1 px inside the other way"},
        {'u', 514, -1.1f, 513.9f, 528.9f, "release"},
    };
    for (const auto& d : drags) {
        Frame(touch, d.op, d.x);
        EXPECT_NEAR(touch.movex, d.movex, 1e-3f) << d.what;
        EXPECT_NEAR(touch.m_left, d.left, 1e-3f) << d.what;
        EXPECT_NEAR(touch.m_right, d.right, 1e-3f) << d.what;
        EXPECT_FLOAT_EQ(runner().tar_x, 1.0f) << d.what << ": AddX moves nothing";
    }
    EXPECT_FALSE(touch.m_bIsMouseDown);
    Frame(touch, 'd', 300);
    level.context->driverStepOn = false;
    // Places her away from the target of 1: had this variant called MoveZero as the A variant
    // does, tar_x would turn to 2.
    level.node->transform()->SetLocalPosition({2.0f, 0, 0});
    Frame(touch, '-', 300);
    EXPECT_FALSE(touch.m_bIsMouseDown);
    EXPECT_FLOAT_EQ(runner().tar_x, 1.0f) << "a disabled driver only drops the drag";
}

}  // namespace
}  // namespace Huewave
