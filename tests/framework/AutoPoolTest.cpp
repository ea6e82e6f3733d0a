/*
 * Follows pooled copies of a template object from creation through recycling to reuse. Pools are
 * kept in a static map under the template's name, so they are shared by templates of the same name
 * and have to be cleared between tests. The tests compare pointers to tell a reused copy from a
 * new one, and step frames to let recycling happen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "framework/AutoPool.h"

namespace {

using MoxUtils::AutoPoolCode::AutoPool;

class Pool : public ::testing::Test {
protected:
    // Clearing on both sides keeps pools from leaking into or out of a test. TearDown runs before
    // the fixture's members are destroyed, so the world still exists at that point.
    void SetUp() override { AutoPool::DoDestroy(); }
    void TearDown() override { AutoPool::DoDestroy(); }
    // Must stay declared before coin, whose initialiser uses this world.
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    engine::SceneObject* coin = w.Create("Coin");
};

TEST_F(Pool, NewCopyReturnsAtItsFirstFrameAndAReusedOneStaysOut) {
    AutoPool* first = AutoPool::GetInstance(coin);
    EXPECT_EQ(first->gameObject()->name(), "Coin_0");
    EXPECT_TRUE(first->gameObject()->activeSelf());
    w.Step();
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_FALSE(first->GetPoolData().IsUsing());

    AutoPool* again = AutoPool::GetInstance(coin);
    EXPECT_EQ(again, first);
    w.Step(600);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_NEAR(again->RemainingTime(), 989, 0.01);

    again->SetDelayRecycle(0.5f);
    // With frames of 1/60 s, 29 frames are 0.483 s and 31 are 0.517 s, so the delay of 0.5 s ends
    // between the two checks. The 30th frame is left unchecked, as rounding could decide it either
    // way.
    w.Step(29);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    w.Step(2);
    EXPECT_FALSE(again->gameObject()->activeSelf());
}

TEST_F(Pool, The513thCopyDoublesTheArrayAndKeepsTheFirst512) {
    // No frame runs inside the loop, so no copy goes back to the pool and each call has to make a
    // new one.
    std::vector<AutoPool*> copies;
    for (int i = 0; i < 513; ++i)
        copies.push_back(AutoPool::GetInstance(coin));
    const auto& pool = AutoPool::s_pool.at("Coin");
    EXPECT_EQ(pool.Length(), 513);
    EXPECT_EQ(pool.Size(), 1024);
    for (int i = 0; i < 513; ++i)
        ASSERT_EQ(pool.At(i), copies[i]) << i;
    EXPECT_EQ(copies[512]->gameObject()->name(), "Coin_512");
}

TEST_F(Pool, CreateQuietlyTwiceKeepsOnlyTheSecondSet) {
    engine::SceneObject* parent = w.Create("Parent");
    AutoPool::CreateQuietly(coin, parent, 3);
    // The first set is noted before the second call, as afterwards the parent holds both sets
    // mixed.
    std::vector<engine::SceneObject*> firstSet(parent->transform()->childCount());
    for (int i = 0; i < parent->transform()->childCount(); ++i)
        firstSet[i] = parent->transform()->GetChild(i)->gameObject();
    AutoPool::CreateQuietly(coin, parent, 2);
    EXPECT_EQ(AutoPool::s_pool.at("Coin").Length(), 2);
    EXPECT_EQ(parent->transform()->childCount(), 5);  // the first set stays in the scene, untracked
    for (int i = 0; i < 3; ++i) {
        AutoPool* got = AutoPool::GetInstance(coin);
        EXPECT_EQ(std::count(firstSet.begin(), firstSet.end(), got->gameObject()), 0) << i;
        EXPECT_TRUE(got->gameObject()->activeSelf());
    }
    EXPECT_EQ(AutoPool::s_pool.at("Coin").Length(), 3);  // two reused, one made
}

TEST_F(Pool, SameNameTemplatesShareAPoolAndDoDestroyForgetsIt) {
    // A different object with the same name: the pool is chosen by name, not by template identity.
    engine::SceneObject* other = w.Create("Coin");
    AutoPool* a = AutoPool::GetInstance(coin);
    a->UnActive();
    EXPECT_EQ(AutoPool::GetInstance(other), a);
    a->UnActive();
    AutoPool::DoDestroy();
    AutoPool* fresh = AutoPool::GetInstance(coin);
    EXPECT_NE(fresh, a);
    // Numbering starts again at 0 because the pool itself was dropped, not just emptied.
    EXPECT_EQ(fresh->gameObject()->name(), "Coin_0");
}

}  // namespace
