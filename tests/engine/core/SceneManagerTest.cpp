/*
 * Steps a headless world frame by frame to check how an async scene load progresses, waits and
 * completes, and which requests are refused with a null operation. The scene JSON is written to an
 * asset folder under the same name that the load then asks for. The world brings its own scene,
 * "Test", which is counted from the start, stays active through an additive load and becomes
 * active again once the loaded scene is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

const char* kLevel = R"({"objects": [{"name": "Node_Move", "children": [{"name": "Node_Player"}]}]})";

TEST(SceneManager, AdditiveAsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    engine::testing::HeadlessWorld w;
    engine::testing::AssetFolder folder;
    folder.WriteScene("Level_1", kLevel);
    auto op = engine::SceneManager::LoadSceneAsync("Level_1", engine::LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    std::vector<float> progress;
    // Sampling after every frame lets one list show both that progress does not fall and that it
    // ends at 0.9 while activation is held.
    for (int i = 0; i < 6; ++i) {
        w.Step();
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    engine::Scene* pending = engine::SceneManager::GetSceneByName("Level_1");
    ASSERT_NE(pending, nullptr) << "a loading scene has a handle already";
    EXPECT_FALSE(pending->isLoaded());
    // The pending scene can be found by name but is not counted yet; the count goes from 1 to 2
    // with activation.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    op->allowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level_1");
    // A handle taken during loading stays good, because activation completes that same Scene
    // object.
    ASSERT_EQ(level, pending);
    EXPECT_TRUE(level->isLoaded());
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test")
        << "an additive load leaves the active scene";
    EXPECT_TRUE(engine::SceneManager::SetActiveScene(level));
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), level);

    // The scene being unloaded is the active one here, so this also covers the fallback to "Test".
    auto unload = engine::SceneManager::UnloadSceneAsync("Level_1");
    ASSERT_NE(unload, nullptr);
    w.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Level_1"), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test");
}

TEST(SceneManager, RefusesPathsAndScenesTheGameDoesNotHold) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    engine::testing::AssetFolder folder;
    for (const char* bad : {"../Level_1", "scenes/Level_1", "", "Level 1", "a\\b"})
        EXPECT_EQ(engine::SceneManager::LoadSceneAsync(bad), nullptr) << bad;
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_EQ(engine::SceneManager::UnloadSceneAsync("Test"), nullptr) << "the last scene stays";
}

}  // namespace
