/*
 * Checks how named sprites are read from an atlas sheet, looked up as "Atlas/sprite" and shown by
 * an image. Good data comes from the real UIAtlas resource, while broken sheets are passed as text
 * to FromJson with a small texture, so no damaged files are needed. Failures return null and put
 * the reason in an error string, which the tests match by a part of its text.
 */
#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {
namespace {

TEST(SpriteAtlas, LoadsTheUiAtlasWithSpritesCountedFromTheImagesTop) {
    std::string error;
    auto atlas = SpriteAtlas::Load("UIAtlas", &error);
    ASSERT_TRUE(atlas) << error;
    for (const char* name : {"icon_coin", "icon_diamond", "panel_white", "button_bg", "white"})
        EXPECT_TRUE(atlas->GetSprite(name)) << name;
    EXPECT_FALSE(atlas->GetSprite("nope"));
    auto coin = atlas->GetSprite("icon_coin");
    const float h = static_cast<float>(atlas->texture()->height());
    // The sheet counts y from the top and the rect counts it from the bottom, so y = h - 0 - 32.
    EXPECT_EQ(coin->rect, Rect(94, h - 32, 32, 32));  // listed at (94, 0) from the top
    EXPECT_EQ(coin->uv(), Rect(94 / 128.0f, (h - 32) / h, 32 / 128.0f, 32 / h));
    EXPECT_EQ(atlas->GetSprite("button_bg")->border, Vector4(14, 14, 14, 14));
    // Compares pointers: a second load must hand back the same atlas, and Find the same sprite
    // object.
    EXPECT_EQ(SpriteAtlas::Load("UIAtlas"), atlas);  // kept once loaded
    EXPECT_EQ(SpriteAtlas::Find("UIAtlas/icon_diamond"), atlas->GetSprite("icon_diamond"));
}

TEST(SpriteAtlas, BadSheetsAndNamesGiveClearErrors) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The rect [4, 0, 8, 8] ends at x = 12 in an image 8 wide. A zero width counts as outside too.
    // Left and right borders of 5 + 5 = 10 do not fit a sprite 8 wide.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"{\"sprites\": 3}", "needs a \"sprites\" array"},
        {"{\"sprites\": [{\"rect\": [0, 0, 1, 1]}]}", "sprite 0 needs a \"name\""},
        {"{\"sprites\": [{\"name\": \"a\", \"rect\": [0, 0, 1]}]}", "sprite 'a' needs \"rect\""},
        {"{\"sprites\": [{\"name\": \"a\", \"rect\": [4, 0, 8, 8]}]}",
         "sprite 'a' lies outside the 8x8 image"},
        {"{\"sprites\": [{\"name\": \"a\", \"rect\": [0, 0, 0, 8]}]}", "sprite 'a' lies outside"},
        {"{\"sprites\": [{\"name\": \"a\", \"rect\": [0, 0, 8, 8], \"border\": [5, 0, 5, 0]}]}",
         "sprite 'a' has a border larger than the sprite"},
        {"{\"sprites\": [{\"name\": \"a\", \"rect\": [0, 0, 2, 2]}, {\"name\": \"a\", \"rect\": [0, 0, 2, "
         "2]}]}",
         "sprite 'a' is listed twice"},
    };
    auto texture = std::make_shared<Texture2D>(8, 8);
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(SpriteAtlas::FromJson("T", c.json, texture, "Resources/T.json", &error)) << c.json;
        // Messages must start from the source name passed in, so that a bad sheet can be found.
        EXPECT_NE(error.find("Resources/T.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Find fails for different reasons: no such atlas, no such sprite, a name without the slash,
    // and a path that would leave the resource folder.
    const std::pair<const char*, const char*> finds[] = {
        {"NoSuchAtlas/x", "needs Resources/NoSuchAtlas.png"},
        {"UIAtlas/nope", "has no sprite 'nope'"},
        {"icon_coin", "write it as \"Atlas/sprite\""},
        {"../etc/x", "not a plain resource name"},
    };
    for (const auto& [name, message] : finds) {
        std::string error;
        EXPECT_FALSE(SpriteAtlas::Find(name, &error)) << name;
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

TEST(Image, TakesItsSpriteByNameAndReportsItsSize) {
    testing::UiScene ui;
    testing::LogCapture log;
    Image* img = ui.AddImage("Icon", {0, 0}, {10, 10});
    img->SetSprite(SpriteAtlas::Find("UIAtlas/icon_coin"));
    // The argument picks the axis, 0 for width and 1 for height. The size comes from the sprite,
    // not from the 10 x 10 rect.
    EXPECT_EQ(img->preferredSize(0), 32);
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(32, 32));
    // Clearing the sprite is allowed: the preferred size falls to 0 and nothing is logged.
    img->SetSprite(nullptr);
    EXPECT_EQ(img->preferredSize(1), 0);
    EXPECT_EQ(log.lines.size(), 0u);
}

}  // namespace
}  // namespace engine::ui
