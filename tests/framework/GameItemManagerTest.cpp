#include "framework/GameItemManager.h"

#include <gtest/gtest.h>

#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
#include "flow/GameConsts.h"

namespace {

TEST(GameItemManager, SetItemIconTakesTheRowsIconAndLeavesTheImageForAnUnknownItem) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    auto* image = w.Create("Icon")->AddComponent<engine::ui::Image>();
    GameItemManager::Instance()->SetItemIcon(GameConsts::Coin, image);
    ASSERT_NE(image->sprite(), nullptr);
    auto before = image->sprite();
    GameItemManager::Instance()->SetItemIcon(999, image);
    EXPECT_EQ(image->sprite(), before) << "an unknown item leaves the image as it is";
}

}  // namespace
