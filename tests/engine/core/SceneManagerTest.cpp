/*
 * Drives scene loading one frame at a time in a headless world, with scene files written to a
 * temporary asset folder. A load starts with a request and moves on only as the world steps, so
 * each test steps and then looks at the operation, the scene handles and the active scene. The
 * world begins with one scene, "Test", which additive loads leave in place. The last test adds
 * reads made ahead of a load, and what happens when they are dropped before or after the load
 * takes them over.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

// One root with one child: the child must not count as a root, which rootOf below relies on.
const char* kLevel = R"({"objects": [{"name": "Node_Move", "children": [{"name": "Node_Player"}]}]})";

TEST(SceneManager, AdditiveAsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
    engine::testing::HeadlessWorld w;
    engine::testing::AssetFolder folder;
    folder.WriteScene("Level_1", kLevel);
    auto op = engine::SceneManager::LoadSceneAsync("Level_1", engine::LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    // Set before the first step, so that the load cannot activate before the test has seen it
    // wait.
    op->allowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 6; ++i) {
        w.Step();
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_FALSE(op->isDone());
    engine::Scene* pending = engine::SceneManager::GetSceneByName("Level_1");
    ASSERT_NE(pending, nullptr) << "a loading scene has a handle already";
    EXPECT_FALSE(pending->isLoaded());
    // A scene that is still loading can be found by name but is not counted; the count becomes 2
    // only after activation.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    op->allowSceneActivation = true;
    w.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    engine::Scene* level = engine::SceneManager::GetSceneByName("Level_1");
    // The handle obtained during the load stays the scene's handle afterwards, so callers may keep
    // it.
    ASSERT_EQ(level, pending);
    EXPECT_TRUE(level->isLoaded());
    EXPECT_EQ(engine::SceneManager::sceneCount(), 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test")
        << "an additive load leaves the active scene";
    EXPECT_TRUE(engine::SceneManager::SetActiveScene(level));
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), level);

    auto unload = engine::SceneManager::UnloadSceneAsync("Level_1");
    ASSERT_NE(unload, nullptr);
    w.Step();
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Level_1"), nullptr);
    // The unloaded scene was the active one, so the remaining scene has to take over.
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "Test");
}

TEST(SceneManager, RefusesPathsAndScenesTheGameDoesNotHold) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    engine::testing::AssetFolder folder;
    // Separators, spaces and the empty name are refused at the request, with a null operation.
    // "Missing" below is well formed and is refused because no such scene exists.
    for (const char* bad : {"../Level_1", "scenes/Level_1", "", "Level 1", "a\\b"})
        EXPECT_EQ(engine::SceneManager::LoadSceneAsync(bad), nullptr) << bad;
    EXPECT_EQ(engine::SceneManager::LoadSceneAsync("Missing"), nullptr);
    EXPECT_EQ(engine::SceneManager::UnloadSceneAsync("Test"), nullptr) << "the last scene stays";
}

// Reading a scene ahead of its load changes none of the load's frames; a read given up is not used,
// and giving up a read that a load already took over changes nothing.
TEST(SceneManager, AReadAheadKeepsTheLoadsFramesAndAReadGivenUpIsNotUsed) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    engine::testing::AssetFolder folder;
    for (const char* name : {"Level_1", "Level_2", "Level_3", "Level_4"})
        folder.WriteScene(name, kLevel);
    const auto framesToLoad = [&w](const std::string& name) {
        auto op = engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive);
        int frames = 0;
        // The limit of 100 ends the loop if a load never finishes, and a refused load counts as 0
        // frames.
        while (op && !op->isDone() && frames < 100) {
            w.Step();
            ++frames;
        }
        return frames;
    };
    const auto rootOf = [](const std::string& name) {
        engine::Scene* s = engine::SceneManager::GetSceneByName(name);
        // An empty result stands for a scene that is absent, not loaded yet, or without exactly
        // one root.
        return s && s->isLoaded() && s->rootCount() == 1 ? s->GetRootGameObjects()[0]->name() : "";
    };

    EXPECT_FALSE(engine::SceneManager::PrefetchScene("../Level_1"));
    EXPECT_FALSE(engine::SceneManager::PrefetchScene("Missing"));
    ASSERT_TRUE(engine::SceneManager::PrefetchScene("Level_1"));
    w.Step(5);
    // Level_2 was not read ahead and serves as the measure. Equal counts would also come from two
    // loads that both failed, so the next check makes sure that Level_1 really arrived.
    EXPECT_EQ(framesToLoad("Level_1"), framesToLoad("Level_2"));
    EXPECT_EQ(rootOf("Level_1"), "Node_Move");

    ASSERT_TRUE(engine::SceneManager::PrefetchScene("Level_3"));
    // Waiting here makes sure the old contents have been read before the file changes. If the
    // dropped read were still used, the root would be Node_Move and not Rewritten.
    engine::SceneManager::WaitForReads();
    engine::SceneManager::DropPrefetch("Level_3");
    folder.WriteScene("Level_3", R"({"objects": [{"name": "Rewritten"}]})");
    framesToLoad("Level_3");
    EXPECT_EQ(rootOf("Level_3"), "Rewritten") << "the load reads the file as it is at the load";

    auto op = engine::SceneManager::LoadSceneAsync("Level_4", engine::LoadSceneMode::Additive);
    // No frame has passed since the load was requested, so this is the earliest point at which a
    // drop could disturb it.
    engine::SceneManager::DropPrefetch("Level_4");
    w.Step(4);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(rootOf("Level_4"), "Node_Move");
}

}  // namespace
