// The heap is trimmed once at the end of a frame that loaded or unloaded a scene, and not otherwise.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/platform/HeapTrim.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

TEST(HeapTrim, OncePerFrameThatChangedScenesOnly) {
    engine::testing::HeadlessWorld world;
    world.Step(2);
    const int before = engine::HeapTrim::Count();
    world.Step(5);
    EXPECT_EQ(engine::HeapTrim::Count(), before) << "frames without a scene change";

    engine::SceneManager::CreateScene("Extra");
    auto op = engine::SceneManager::UnloadSceneAsync("Extra");
    ASSERT_TRUE(op);
    world.StepUntil([&] { return op->isDone(); });
    EXPECT_EQ(engine::HeapTrim::Count(), before + 1) << "the frame that unloaded a scene";
    world.Step(3);
    EXPECT_EQ(engine::HeapTrim::Count(), before + 1);
}

}  // namespace
