/*
 * Checks the lookup of item rows by id and the step from a row's icon name to a sprite on an
 * image. SetItemIcon goes from the id to the row and from there to the atlas sprite, and changes
 * nothing if the row is missing. The tests use the game's real item table and atlas.
 */
#include "framework/GameItemManager.h"

#include <gtest/gtest.h>

#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
#include "flow/GameConsts.h"
#include "foundation/ImageHelper.h"

namespace {

TEST(GameItemManager, SetItemIconTakesTheRowsIconAndLeavesTheImageForAnUnknownItem) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    auto* image = w.Create("Icon")->AddComponent<engine::ui::Image>();
    GameItemManager::Instance()->SetItemIcon(GameConsts::Coin, image);
    ASSERT_NE(image->sprite(), nullptr);
    // A real icon is set first, so that leaving the image alone can be told apart from clearing
    // it.
    auto before = image->sprite();
    GameItemManager::Instance()->SetItemIcon(999, image);
    EXPECT_EQ(image->sprite(), before) << "an unknown item leaves the image as it is";
}

TEST(GameItemManager, FindsRowsByIdAndPutsTheIconOnAnImage) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    GameItemManager* items = GameItemManager::Instance();
    const auto coin = items->GetItemData(GameConsts::Coin);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->ICON, "icon_coin");
    EXPECT_EQ(items->GetItemData(2019999), nullptr);

    auto* image = w.Create("Icon")->AddComponent<engine::ui::Image>();
    items->SetItemIcon(GameConsts::Diamond, image);
    ASSERT_NE(image->sprite(), nullptr);
    // This compares pointers: both ways must lead to the same sprite object.
    EXPECT_EQ(image->sprite(), BK::ImageHelper::GetSprite("UIAtlas", "icon_diamond"));
}

TEST(GameItemManager, AnUnknownIdIsLoggedAndNoImageIsNoFault) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    std::vector<std::string> errors;
    // Kept in a named variable because the same delegate is needed again for removal. It captures
    // a local list, so it must be removed before the test ends.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> listener(
        [&](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        });
    engine::Application::logMessageReceived.Add(listener);
    GameItemManager::Instance()->SetItemIcon(2019999, nullptr);
    // A known item without an image is skipped silently, which is why exactly one error is
    // expected.
    GameItemManager::Instance()->SetItemIcon(GameConsts::Coin, nullptr);
    engine::Application::logMessageReceived.Remove(listener);
    ASSERT_EQ(errors.size(), 1u);
    // Searched as a part of the message, since the logger may put a prefix in front.
    EXPECT_NE(errors[0].find("[Brelko] GameItemManager.SetItemIcon: no item id=2019999"), std::string::npos);
}

}  // namespace
