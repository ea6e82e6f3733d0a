/*
 * Follows the run's record through its life: state changes, reset, teardown and the scoring that
 * can end a run. Listeners hear of a state change through the dispatcher while the Context still
 * holds the old state. Initial builds new run data and looks up the scene's fixed objects by name,
 * so these must exist before it is called; DoDestroy empties the timer and the dispatcher and
 * makes the next GetInstance return a new record.
 */
#include "game/components/Context.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/HeadlessWorld.h"
#include "flow/GTimer.h"
#include "flow/UIThreadEventDispather.h"
#include "game/components/GameData.h"
#include "game/components/NodeStore.h"
#include "game/driver/MainScript.h"

namespace {

using namespace Huewave;
using namespace MoxUtils::UIThreadEventCode;

class ContextTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    Context* ctx = Context::GetInstance();
};

TEST_F(ContextTest, SetGameStateNotifiesBeforeItStores) {
    struct Seen {
        int notified;
        GameStateType stored;
    };
    std::vector<Seen> seen;
    UIThreadEventDispather::GetInstance()->AddEventListener(
        UIThreadEventType::GameStateChange, EventHandler([&](UIThreadEvent& e) {
            // Records the announced value beside the stored one. For Menu, Playing, Finish this
            // gives (1, Menu) and then (2, Playing): the stored state is one step behind.
            seen.push_back({static_cast<UIThreadEventNormal&>(e).nValue, Context::GetInstance()->gameState});
        }),
        false);
    ctx->SetGameState(GameStateType::Playing);
    ctx->SetGameState(GameStateType::Finish);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].notified, 1);
    EXPECT_EQ(seen[0].stored, GameStateType::Menu);
    EXPECT_EQ(seen[1].notified, 2);
    EXPECT_EQ(seen[1].stored, GameStateType::Playing);
    EXPECT_TRUE(ctx->CheckGameState(GameStateType::Finish));
}

TEST_F(ContextTest, InitialResetsTheRunRecordsAndLogsMissingFixedObjects) {
    // Moves state and result off their starting values, so the checks after Initial can tell a
    // reset from a record that was never touched.
    ctx->SetGameState(GameStateType::Finish);
    ctx->gameResult = GameResultType::Win;
    engine::SceneObject* move = w.Create("Node_Move");
    w.Create("Node_Player")->transform()->SetParent(move->transform());
    ctx->Initial();
    // Holding the first store keeps it alive, so the second cannot reuse its address and the
    // comparison at the end is meaningful.
    std::shared_ptr<NodeStore> first = ctx->NodeStore;
    EXPECT_EQ(ctx->gameState, GameStateType::Menu);
    EXPECT_EQ(ctx->gameResult, GameResultType::Unknow);
    EXPECT_EQ(ctx->GameData->m_nCapacity, 3);
    EXPECT_EQ(first->Node_Move.get(), move);
    ASSERT_TRUE(first->Node_Player);
    EXPECT_FALSE(first->Animator_Girl);  // no "Animator_Girl": logged, left absent
    ctx->Initial();
    EXPECT_NE(ctx->NodeStore, first);
}

TEST_F(ContextTest, DoDestroyTearsTheRunServicesDownAndDropsTheInstance) {
    // A pending timer and a listener give the teardown something to remove; otherwise the two
    // empty checks would prove nothing.
    MoxUtils::GTimer::GetInstance()->SetTimer(1, MoxUtils::GTimer::Handler([] {}), false);
    UIThreadEventDispather::GetInstance()->AddEventListener(UIThreadEventType::OnTriggerEnter,
                                                            EventHandler([](UIThreadEvent&) {}), false);
    ctx->SetGameState(GameStateType::Playing);
    ctx->DoDestroy(1);
    EXPECT_TRUE(MoxUtils::GTimer::GetInstance()->Listeners().empty());
    EXPECT_TRUE(UIThreadEventDispather::GetInstance()->Listeners().empty());
    Context* fresh = Context::GetInstance();
    EXPECT_NE(fresh, ctx);
    EXPECT_EQ(fresh->gameState, GameStateType::Menu);
    EXPECT_FALSE(fresh->MainScript);
    EXPECT_EQ(ctx->gameState, GameStateType::Playing);  // the old record stays readable by its holders
}

TEST_F(ContextTest, ScoreBelowZeroEndsTheRunAsLost) {
    auto* driver = w.Create("Driver")->AddComponent<MainScript>();
    // Has to precede the scoring: the driver must be registered in the Context before the run can
    // be ended.
    w.Step();  // the driver registers when it starts
    ctx->Initial();
    GameData& data = *ctx->GameData;
    // With a capacity of 3, a score of 2 is not full and 3 is. Taking 4 away gives -1, which is
    // below zero and ends the run as lost.
    data.AddScore(2);
    EXPECT_EQ(ctx->gameResult, GameResultType::Unknow);
    EXPECT_FALSE(data.IsFull());
    data.AddScore(1);
    EXPECT_TRUE(data.IsFull());
    data.AddScore(-4);
    EXPECT_EQ(ctx->gameResult, GameResultType::Lost);
    EXPECT_EQ(ctx->gameState, GameStateType::Finish);
    data.SetBlockType(5);
    EXPECT_TRUE(data.CheckCorrect(5));
    EXPECT_FALSE(data.CheckCorrect(4));
    (void)driver;
}

}  // namespace
