/*
 * Checks how the UI controller finds its canvas, reacts to taps and shows a result, using a small
 * hand-made canvas instead of a level scene. The controller works on timers, so frames are stepped
 * through a helper that also advances GTimer, which an enabled driver would otherwise do. A tap
 * goes from the controller to the driver, and a result goes from the driver through the Context
 * back to the controller, so the Context has to hold the controller before a result is set.
 */
#include "game/driver/UIController.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Button.h"
#include "flow/GTimer.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/driver/MainScript.h"
#include "statemachine/SetupGame.h"

namespace {

using namespace Huewave;

class UIControllerTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    // A raw pointer taken after the world is up. Once a test tears the context down it serves only
    // for comparing addresses and must not be dereferenced.
    Context* ctx = Context::GetInstance();

    // Steps frames with the frame timer stepped as a running driver does.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.Step();
            // Runs after the world's step, so the timer works with the delta of the frame just
            // made. Without this call the controller's polls and delays would not advance while no
            // driver is enabled.
            MoxUtils::GTimer::GetInstance()->OnUpdate();
        }
    }
    engine::SceneObject* MakeCanvas() {
        engine::SceneObject* canvas = w.Create("UICanvas");
        for (const char* n : {"Image_Click", "Text_Start", "Text_Win", "Text_Lost"}) {
            engine::SceneObject* o = w.Create(n);
            // The views are looked up by name below the canvas, so they must be its children and
            // keep exactly these names.
            o->transform()->SetParent(canvas->transform());
        }
        // Only the two result texts get a button; the start tap is made by calling
        // On_Image_Click() directly.
        canvas->transform()->Find("Text_Win")->gameObject()->AddComponent<engine::ui::Button>();
        canvas->transform()->Find("Text_Lost")->gameObject()->AddComponent<engine::ui::Button>();
        return canvas;
    }
    void TearDown() override { SetupGame::IsStart = false; }
};

TEST_F(UIControllerTest, PollsForTheCanvasEveryTenthOfASecondThenShowsTheStart) {
    auto ui = std::make_shared<UIController>(ctx);
    // Half a second of polling with no canvas to find: the controller must keep trying without
    // counting as initialised.
    Frames(30);
    EXPECT_FALSE(ui->IsInited());
    MakeCanvas();
    // Eight frames are 0.133 s, enough for one more poll at 0.1 s.
    Frames(8);
    ASSERT_TRUE(ui->IsInited());
    EXPECT_TRUE(ui->Text_Start->activeSelf());
    EXPECT_TRUE(ui->Image_Click->activeSelf());
    EXPECT_FALSE(ui->Text_Win->activeSelf());
    EXPECT_FALSE(ui->Text_Lost->activeSelf());
    // A slot may stay in the timer's list, but its handler must be empty, which shows that the
    // poll ended once the canvas was found.
    for (const auto& slot : MoxUtils::GTimer::GetInstance()->Listeners())
        EXPECT_FALSE(slot.handler);
}

TEST_F(UIControllerTest, TapStartsOnlyFromMenuAndResultTextsLeaveOnlyWhenFinished) {
    auto* driver = w.Create("Driver")->AddComponent<MainScript>();
    MakeCanvas();
    auto ui = std::make_shared<UIController>(ctx);
    // Also takes the driver past its 0.1 s set-up, so the tap finds the Menu state.
    Frames(8);
    ASSERT_TRUE(ui->IsInited());
    ctx->UIController = ui;

    ui->On_Image_Click();
    EXPECT_TRUE(driver->IsEnable());
    EXPECT_EQ(ctx->gameState, GameStateType::Playing);
    EXPECT_FALSE(ui->Text_Start->activeSelf());
    // Switched off by hand so that a wrongly accepted second tap would show as the driver turning
    // on again.
    driver->SetEnable(false);
    ui->On_Image_Click();  // Playing: nothing
    EXPECT_FALSE(driver->IsEnable());

    ui->Text_Win->GetComponent<engine::ui::Button>()->onClick();  // not finished: nothing
    EXPECT_EQ(Context::GetInstance(), ctx);

    ui->ShowFail();  // opened without the start-up: the views stay
    EXPECT_EQ(ui->m_nShowResult, 0);
    SetupGame::IsStart = true;
    driver->SetGameResult(false);
    EXPECT_EQ(ctx->gameState, GameStateType::Finish);
    // 3.5 s are 210 frames. Stopping 10 short, at 3.33 s, shows the view still hidden; 20 more
    // reach 3.67 s and must show it.
    Frames(static_cast<int>(3.5f * 60) - 10);
    EXPECT_FALSE(ui->Text_Lost->activeSelf());  // the fail view waits for playerDieDelay
    Frames(20);
    EXPECT_TRUE(ui->Text_Lost->activeSelf());
    EXPECT_EQ(ui->m_nShowResult, 2);
    // The same kind of click did nothing earlier; now that the game is finished it leaves the
    // level.
    ui->Text_Lost->GetComponent<engine::ui::Button>()->onClick();
    EXPECT_NE(Context::GetInstance(), ctx);  // the context is torn down
}

TEST_F(UIControllerTest, LostResultWithoutAControllerStillSetsResultAndState) {
    auto* driver = w.Create("Driver")->AddComponent<MainScript>();
    auto* config = w.Create("Config")->AddComponent<DataConfig>();
    // A short delay of 12 frames, so the 30 frames below run past the point where the fail view
    // would be shown, with no controller in the context to show it.
    config->playerDieDelay = 0.2f;
    w.Step(10);  // past the driver's set-up, which resets the run state
    driver->SetGameResult(false);
    Frames(30);
    EXPECT_EQ(ctx->gameResult, GameResultType::Lost);
    EXPECT_EQ(ctx->gameState, GameStateType::Finish);
}

}  // namespace
