// A canvas and a GUI label drawn on the headless device, read back pixel by pixel.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/RenderFixture.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/GUI.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

using engine::testing::Near;

class CanvasPixels : public engine::testing::RenderFixture {
protected:
    static constexpr int kW = 120, kH = 80;
    void SetUp() override {
        RenderFixture::SetUp();
        ui = std::make_unique<testing::UiScene>(Vector2(kW, kH));
        RenderTexture::SetActive(&target);
        GL::Clear(true, true, Color::Black());
    }
    void TearDown() override {
        ui.reset();
        RenderFixture::TearDown();
    }
    std::array<int, 4> At(int x, int y) {
        render::Draw2D::Flush();
        return Pixel(target, x, y);
    }
    RenderTexture target{kW, kH, 0};
    std::unique_ptr<testing::UiScene> ui;
};

TEST_F(CanvasPixels, ImagesSpritesMasksAndTextLandWhereTheLayoutPutsThem) {
    // Canvas units are pixels here; (0, 0) is the screen centre (60, 40).
    ui->AddImage("Red", {0, 0}, {40, 20})->color = Color(1, 0, 0, 1);
    RectTransform* mask = ui->AddRect("Mask", {-40, 0}, {20, 20});
    mask->gameObject()->AddComponent<RectMask2D>();
    ui->AddImage("Wide", {0, 0}, {60, 10}, mask)->color = Color(0, 1, 0, 1);
    Image* coin = ui->AddImage("Coin", {40, 20}, {32, 32});
    coin->SetSprite(SpriteAtlas::Find("UIAtlas/icon_coin"));
    auto* text = ui->AddRect("Block", {40, -25}, {30, 30})->gameObject()->AddComponent<Text>();
    text->SetText("\xE2\x96\x88");  // a full block
    text->fontSize = 20;
    text->color = Color::White();
    ASSERT_FALSE(Font::Default()->Find(0x2588).missing);

    DrawAllCanvases();
    EXPECT_TRUE(Near(At(60, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(39, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(20, 40), {0, 255, 0, 255}));  // inside the mask
    EXPECT_TRUE(Near(At(35, 40), {0, 0, 0, 255}));    // the wide image, clipped
    EXPECT_TRUE(Near(At(5, 40), {0, 0, 0, 255}));
    // The coin's face, and its highlight up and to the left, as the sheet draws it.
    EXPECT_TRUE(Near(At(100, 60), {250, 200, 50, 255}));
    EXPECT_TRUE(Near(At(96, 65), {255, 240, 170, 255}));
    EXPECT_TRUE(Near(At(96, 54), {250, 200, 50, 255}));
    // The block glyph fills the middle of its line.
    EXPECT_TRUE(Near(At(100 - 5, 15), {255, 255, 255, 255}));
}

// Plain-colour quads between textured ones share their draw and still cover each other in the order
// queued; a change of texture starts a new draw.
TEST_F(CanvasPixels, PlainQuadsJoinTheTexturedBatchInTheirOrder) {
    using render::Draw2D;
    auto solid = [](uint8_t r, uint8_t g, uint8_t b) {
        const uint8_t px[4] = {r, g, b, 255};
        return Texture2D::FromPixels(1, 1, px);
    };
    const auto red = solid(255, 0, 0), green = solid(0, 255, 0);
    Draw2D::Flush();
    const long before = Draw2D::drawCount();
    Draw2D::Quad(red.get(), Rect(0, 0, 40, 40), Color::White());
    Draw2D::Quad(nullptr, Rect(10, 10, 20, 20), Color(0, 0, 1, 1));
    Draw2D::Quad(red.get(), Rect(15, 15, 10, 10), Color::White());
    Draw2D::Quad(Texture2D::White().get(), Rect(18, 18, 4, 4), Color(1, 1, 0, 1));
    Draw2D::Flush();
    EXPECT_EQ(Draw2D::drawCount() - before, 1);
    EXPECT_TRUE(Near(At(5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(12, 12), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(16, 16), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(20, 20), {255, 255, 0, 255}));

    Draw2D::Quad(red.get(), Rect(50, 50, 20, 20), Color::White());
    Draw2D::Quad(green.get(), Rect(55, 55, 10, 10), Color::White());
    Draw2D::Flush();
    EXPECT_EQ(Draw2D::drawCount() - before, 3);
    EXPECT_TRUE(Near(At(52, 52), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(60, 60), {0, 255, 0, 255}));
}

TEST_F(CanvasPixels, GuiLabelsDrawFromTheTopLeftCorner) {
    GUIStyle style;
    style.fontSize = 20;
    style.normal.textColor = Color(0, 0, 1, 1);
    GUI::Label(Rect(2, 2, 40, 30), "\xE2\x96\x88\xE2\x96\x88", style);
    GUI::DrawQueued();
    ASSERT_EQ(GUI::lastFrameLabels().size(), 1u);
    EXPECT_TRUE(Near(At(6, kH - 12), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(6, 12), {0, 0, 0, 255}));
    // Drawn once: the next GUI phase without a call draws nothing.
    GUI::DrawQueued();
    EXPECT_TRUE(GUI::lastFrameLabels().empty());
}

}  // namespace
}  // namespace engine::ui
