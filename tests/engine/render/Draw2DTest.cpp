// 2D quads in screen pixels for the UI: placement, texture orientation, tint and clipping.
#include <gtest/gtest.h>

#include "engine/render/Draw2D.h"
#include "engine/render/GL.h"
#include "engine/testing/RenderFixture.h"

namespace engine {
namespace {

using render::Draw2D;
using testing::Near;

// Gives each test a 40 x 30 target cleared to opaque black, so untouched pixels and blended
// results have a known base.
class Draw2DInto : public testing::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        RenderTexture::SetActive(&m_rt);
        GL::Clear(true, true, Color::Black());
    }
    std::array<int, 4> At(int x, int y) {
        // Quads wait in a batch, so they must be flushed before the target is read or the pixel
        // would show an earlier state.
        Draw2D::Flush();
        return Pixel(m_rt, x, y);
    }
    RenderTexture m_rt{40, 30, 0};
};

TEST_F(Draw2DInto, QuadCoversItsPixelRectFromTheBottomLeft) {
    EXPECT_EQ(Draw2D::targetWidth(), 40);
    // Starting at (10, 5) with size 20 x 10, it covers x 10 to 29 and y 5 to 14. The checks take
    // two opposite corners inside, then the first column to the left and the first row above.
    Draw2D::Quad(nullptr, Rect(10, 5, 20, 10), Color(1, 0, 0, 1));
    EXPECT_TRUE(Near(At(10, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(29, 14), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(9, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(10, 15), {0, 0, 0, 255}));
}

TEST_F(Draw2DInto, TextureShowsUprightAndTintBlendsOver) {
    const uint8_t px[] = {255, 0, 0, 255, 0, 255, 0, 255};  // 1 x 2: bottom red, top green
    auto tex = Texture2D::FromPixels(1, 2, px);
    tex->SetFilterMode(FilterMode::Point);
    // Two texture rows over 10 pixels take 5 each, so y = 1 falls in the red half and y = 8 in the
    // green one.
    Draw2D::Quad(tex.get(), Rect(0, 0, 10, 10), Rect(0, 0, 1, 1), Color::White());
    EXPECT_TRUE(Near(At(5, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(5, 8), {0, 255, 0, 255}));
    // Half-transparent white over black gives 0.5 * 255, which rounds to 128.
    Draw2D::Quad(nullptr, Rect(20, 0, 10, 10), Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(Near(At(25, 5), {128, 128, 128, 255}));
}

TEST_F(Draw2DInto, ClipsNestAndPopRestoresTheOuterClip) {
    Draw2D::PushClip(Rect(0, 0, 20, 30));
    Draw2D::PushClip(Rect(10, 0, 30, 10));
    // A nested clip is the overlap with the outer one: x 10 to 40 meets 0 to 20, leaving 10 to 20,
    // and y keeps 0 to 10.
    EXPECT_EQ(Draw2D::CurrentClip(), Rect(10, 0, 10, 10));
    Draw2D::Quad(nullptr, Rect(0, 0, 40, 30), Color(0, 0, 1, 1));
    Draw2D::PopClip();
    // Only the outer clip holds here, so green stops at x = 20. Pixels are read after both pops,
    // so each quad has to keep the clip it was drawn under.
    Draw2D::Quad(nullptr, Rect(0, 20, 40, 10), Color(0, 1, 0, 1));
    Draw2D::PopClip();
    EXPECT_TRUE(Near(At(15, 5), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(5, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(25, 5), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(At(5, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(25, 25), {0, 0, 0, 255}));
    EXPECT_EQ(Draw2D::CurrentClip(), Rect(0, 0, 40, 30));
}

}  // namespace
}  // namespace engine
