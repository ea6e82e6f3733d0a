/*
 * Pins down the life of a scene-bound singleton: a placed component is taken as it is, a missing
 * one is created, and nothing new is made after a destruction or a quit. The tests build a
 * HeadlessWorld, read Instance() and then drive frames or scene changes before looking again. The
 * shut-down mark belongs to the type, not to one object, so the end of a duplicate also affects
 * the first instance. For the same reason a new world has to start with the mark cleared.
 */
#include "foundation/SceneSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

namespace scenesingletontest {

class Manager : public BK::SceneSingleton<Manager> {};

class SelfRegistering : public BK::SceneSingleton<SelfRegistering> {
public:
    // Awake runs while Instance() is still creating the component, so this call re-enters the
    // creation. It must yield the component under construction; otherwise a second one would be
    // made.
    void Awake() override { seenInAwake = CreateInstance(); }
    SelfRegistering* seenInAwake = nullptr;
};

class OwnDestroyReaction : public BK::SceneSingleton<OwnDestroyReaction> {
public:
    // This override takes the place of the base reaction, so the type is not marked as shutting
    // down when its object goes.
    void OnDestroy() override { ++destroyed; }
    static inline int destroyed = 0;
};

}  // namespace scenesingletontest

namespace {

using namespace scenesingletontest;
using engine::testing::HeadlessWorld;

// Replaces every loaded scene by an empty one, as a scene switch does.
void ChangeScene(HeadlessWorld& w, const std::string& name) {
    engine::Scene* old = engine::SceneManager::GetActiveScene();
    engine::Scene* next = engine::SceneManager::CreateScene(name);
    // The new scene becomes active before the old one is unloaded, so an active scene exists
    // throughout the switch.
    engine::SceneManager::SetActiveScene(next);
    engine::SceneManager::UnloadSceneAsync(old->name());
    // Unloading is asynchronous and needs frames to finish; waiting here lets callers check the
    // outcome as soon as this returns.
    w.StepUntil([] { return !engine::SceneManager::HasPendingOperations(); });
}

template <class T>
size_t CountOf() {
    return engine::FindObjectsOfType<T>(true).size();
}

TEST(SceneSingleton, PlacedComponentIsReturnedAndKeptAcrossSceneLoads) {
    HeadlessWorld w;
    Manager* placed = w.Create("Placed")->AddComponent<Manager>();
    // Counted after the component was placed, so an unchanged number below proves that reading
    // Instance() added no object.
    const size_t objects = engine::World::Get().AllObjects().size();

    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(engine::World::Get().AllObjects().size(), objects);
    EXPECT_TRUE(placed->gameObject()->survivesSceneLoads());
}

TEST(SceneSingleton, MissingInstanceIsCreatedOnceUnderItsShortNameAndSurvivesASceneChange) {
    HeadlessWorld w;
    Manager* made = Manager::Instance();
    ASSERT_NE(made, nullptr);
    // The class lives in a namespace, yet the object's name holds the bare class name alone.
    EXPECT_EQ(made->gameObject()->name(), "Manager");
    EXPECT_EQ(Manager::Instance(), made);
    EXPECT_EQ(CountOf<Manager>(), 1u);

    const engine::Ref<Manager> kept = made;  // reads as absent, rather than freed memory, if it went
    ChangeScene(w, "Next");
    EXPECT_TRUE(kept);
    EXPECT_EQ(Manager::Instance(), made);
}

TEST(SceneSingleton, ReadFromItsOwnAwakeFindsTheComponentBeingCreated) {
    HeadlessWorld w;
    SelfRegistering* made = SelfRegistering::Instance();
    EXPECT_EQ(made->seenInAwake, made);
    EXPECT_EQ(CountOf<SelfRegistering>(), 1u);
}

TEST(SceneSingleton, DestroyedDuplicateStopsReCreation) {
    HeadlessWorld w;
    Manager* first = Manager::Instance();
    ChangeScene(w, "Level2");
    // A Ref, because the duplicate is freed with its scene.
    const engine::Ref<Manager> second = w.Create("Duplicate")->AddComponent<Manager>();
    // Two frames pass with both components alive: a duplicate is tolerated and does not replace
    // the first.
    w.Step(2);
    EXPECT_TRUE(second);
    EXPECT_EQ(Manager::Instance(), first);

    ChangeScene(w, "Level3");  // the duplicate goes with its scene
    EXPECT_FALSE(second);
    EXPECT_TRUE(Manager::shuttingDown());
    // The mark blocks creation only. An instance that still exists is returned, and null appears
    // once that one is destroyed too.
    EXPECT_EQ(Manager::Instance(), first);

    engine::Destroy(first->gameObject());
    w.Step();
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(CountOf<Manager>(), 0u);
}

TEST(SceneSingleton, AfterQuitYieldsNothingAndCreatesNothing) {
    HeadlessWorld w;
    Manager::Instance();
    w.Quit();
    EXPECT_EQ(Manager::Instance(), nullptr);
    // The component made before the quit still exists, although Instance() no longer hands it out.
    EXPECT_EQ(CountOf<Manager>(), 1u);
}

TEST(SceneSingleton, OwnDestructionReactionReplacesTheBaseOne) {
    HeadlessWorld w;
    // The counter is static and outlives a world, so it starts from zero here.
    OwnDestroyReaction::destroyed = 0;
    engine::Destroy(OwnDestroyReaction::Instance()->gameObject());
    w.Step();
    EXPECT_EQ(OwnDestroyReaction::destroyed, 1);
    EXPECT_FALSE(OwnDestroyReaction::shuttingDown());
    EXPECT_NE(OwnDestroyReaction::Instance(), nullptr);
}

TEST(SceneSingleton, AFreshWorldForgetsTheShutDown) {
    {
        HeadlessWorld w;
        Manager::Instance();
        w.Quit();
        ASSERT_TRUE(Manager::shuttingDown());
    }
    HeadlessWorld w;
    EXPECT_FALSE(Manager::shuttingDown());
    EXPECT_NE(Manager::Instance(), nullptr);
}

}  // namespace
