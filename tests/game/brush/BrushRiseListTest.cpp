// The ring of growing stains: its limits, removal, the order stains finish in, growth with time,
// and that adding and stepping never allocate.
#include "game/brush/BrushRiseList.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/GL.h"
#include "engine/testing/HeadlessWorld.h"
#include "tests/game/brush/PaintRig.h"

// Allocations made so far in this binary (AllocationCount.cpp).
long AllocationCount();

namespace {

using namespace Huewave;
using BrushCode::BrushRiseList;

const engine::Color kRed{1, 0, 0, 1};

// The painter gets its paint layer before the list is used, because a droplet drawn without one
// only logs an error. The list is the instance held by the Context, not a copy, and its reference
// is bound after the rig has registered it.
class BrushRiseListTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::testing::HeadlessWorld::EnsureDevice(64, 64, &error)) << error;
        rig.painter->InitStep1();
        list.Initial();
    }
    // One frame of the list alone; returns the quads it drew.
    long Update() {
        // The draw counter is a running total, so only its change across the call tells what the
        // list drew.
        const long before = engine::GL::drawCount();
        list.OnUpdate();
        return engine::GL::drawCount() - before;
    }
    // Starts at 0.05, grows by 0.1 a second and ends at 0.2, which gives a life of (0.2 - 0.05) /
    // 0.1 = 1.5 seconds.
    void AddDefault(float u = 0.5f) { list.Add({u, 0.5f}, kRed, 0.05f, 0.1f, 0.2f); }

    engine::testing::HeadlessWorld w{{.quietConsole = true, .device = true}};
    Huewave::testing::PaintRig rig{w};
    BrushRiseList& list = *rig.context->BrushRiseList;
};

TEST_F(BrushRiseListTest, AStainIsDrawnFromItsStartSizeAndGrowsWithGameTime) {
    w.Step();  // a frame of game time behind Time::deltaTime
    const float dt = engine::Time::deltaTime();
    list.Add({0.3f, 0.4f}, kRed, 0.05f, 0.1f, 0.2f);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_FLOAT_EQ(list.m_header->m_brushSize, 0.05f);
    EXPECT_EQ(Update(), 1);
    EXPECT_FLOAT_EQ(list.m_header->m_brushSize, 0.05f + 0.1f * dt);
    EXPECT_EQ(list.m_header->m_vec2, engine::Vector2(0.3f, 0.4f));
}

// Stain i sits at u = i / 100, so the position of the head tells which stain is the oldest one
// left.
TEST_F(BrushRiseListTest, TheRingHoldsSixtyAndASixtyFirstDropsTheOldest) {
    for (int i = 0; i < 60; ++i)
        AddDefault(static_cast<float>(i) / 100.0f);
    EXPECT_EQ(list.Count(), 60);
    AddDefault(0.99f);
    EXPECT_EQ(list.Count(), 60);
    EXPECT_FLOAT_EQ(list.m_header->m_vec2.x, 0.01f) << "stain 0 was dropped";
    EXPECT_EQ(Update(), 60);
}

TEST_F(BrushRiseListTest, RemoveAllDrawsNothingAndReusesRecordsFromTheHead) {
    AddDefault();
    AddDefault();
    BrushRiseList::BrushRise* head = list.m_header;
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Update(), 0);
    // Removing from an empty list must not move the head, or the next stain would land in another
    // record.
    list.Remove();  // on an empty list: nothing
    EXPECT_EQ(list.m_header, head);
    AddDefault(0.7f);
    EXPECT_EQ(list.m_header, head);
    EXPECT_FLOAT_EQ(head->m_vec2.x, 0.7f);
}

// The start size 0.3 is already beyond the end size 0.2. The single draw shows that a stain is
// drawn before its size is checked.
TEST_F(BrushRiseListTest, AStainAlreadyPastItsEndIsDrawnOnceAndDropped) {
    list.Add({0.5f, 0.5f}, kRed, 0.3f, 0.1f, 0.2f);
    EXPECT_EQ(Update(), 1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(Update(), 0);
}

// Removal always takes the head, whichever stain has finished. With zero growth only the third is
// past its end, at 0.25 against 0.2, yet each frame costs the oldest stain until the third is the
// head itself.
TEST_F(BrushRiseListTest, ANewerStainFinishingFirstDropsTheHeadsUntilItIsTheHead) {
    w.Step();
    list.Add({0.2f, 0.5f}, kRed, 0.05f, 0.0f, 0.2f);  // older, never finishes
    list.Add({0.4f, 0.5f}, kRed, 0.05f, 0.0f, 0.2f);  // never finishes
    list.Add({0.6f, 0.5f}, kRed, 0.25f, 0.0f, 0.2f);  // newest, finished at once
    EXPECT_EQ(Update(), 3);
    EXPECT_EQ(list.Count(), 2) << "the oldest was dropped in its place";
    EXPECT_FLOAT_EQ(list.m_header->m_vec2.x, 0.4f);
    EXPECT_EQ(Update(), 2);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_FLOAT_EQ(list.m_header->m_vec2.x, 0.6f) << "now the finished stain is the head";
    EXPECT_EQ(Update(), 1);
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(BrushRiseListTest, WithTimeScaleZeroStainsAreRedrawnButDoNotGrow) {
    engine::Time::SetTimeScale(0);
    w.Step();
    AddDefault();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Update(), 1);
    EXPECT_FLOAT_EQ(list.m_header->m_brushSize, 0.05f);
    // The time scale is global, so it is restored for later tests. The checks above are EXPECTs,
    // which do not return early, so this line is reached even when one fails.
    engine::Time::SetTimeScale(1);
}

TEST_F(BrushRiseListTest, DroppersDefaultsLastAboutOneAndAHalfSecondsAndEndAtMostAtTheEndSize) {
    w.Step();
    AddDefault();
    int frames = 0;
    float last = 0;
    // The frame limit ends the loop if the stain never finishes.
    while (!list.IsEmpty() && frames < 1000) {
        // Read before the update, so it ends as the size of the last draw.
        last = list.m_header->m_brushSize;
        Update();
        ++frames;
    }
    // The world is not stepped inside the loop, so deltaTime is the same for each update and the
    // product is the stain's whole life.
    EXPECT_NEAR(frames * engine::Time::deltaTime(), 1.5f, 0.05f);
    EXPECT_LE(last, 0.2f);
}

TEST_F(BrushRiseListTest, AddingAndTheFrameWalkAllocateNothing) {
    // Seventy adds overfill the ring of sixty, so the measured adds also take the path that drops
    // the oldest stain.
    for (int i = 0; i < 70; ++i)
        AddDefault();
    Update();  // the first draws may size the device's scratch buffers
    const long before = AllocationCount();
    for (int frame = 0; frame < 10; ++frame) {
        AddDefault();
        Update();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
