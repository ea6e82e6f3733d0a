/*
 * Steps a world with 0.02 s frames and checks that the counter reads 50, which is 1 / 0.02, and
 * that its label is drawn once switched on.
 */
#include "flow/FPS.h"

#include <gtest/gtest.h>

#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/GUI.h"

namespace {

TEST(FPS, CountsFramesPerSecondOfGameTimeAndShowsTheLabelWhenOn) {
    engine::testing::HeadlessWorld w{{.fixedStep = 0.02f, .quietConsole = true}};
    MoxUtils::FPS* fps = MoxUtils::FPS::GetInstance();
    EXPECT_FLOAT_EQ(fps->Value(), 50);
    for (int i = 0; i < 120; ++i) {
        w.Step();
        fps->OnUpdate();
        fps->OnGUI();
    }
    EXPECT_NEAR(fps->Value(), 50, 1);
    fps->TurnOnOff();
    fps->OnGUI();
    w.Step();
    ASSERT_EQ(engine::GUI::lastFrameLabels().size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(engine::GUI::lastFrameLabels()[0].text.rfind("FPS:", 0), 0u);
    EXPECT_EQ(engine::GUI::lastFrameLabels()[0].style.fontSize, 40);
}

}  // namespace
