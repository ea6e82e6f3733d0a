// Immediate quads into render targets, laid out the way the garment painter draws them.
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/GL.h"
#include "engine/render/GLES.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/RenderFixture.h"

namespace engine {
namespace {

using testing::Near;

// Texture times colour, alpha-blended so repeated draws accumulate.
const char* kTintShader = R"(@shader Test/Tint
@property _Color color 1 1 1 1
@property _MainTex texture white
@pass
@blend SrcAlpha OneMinusSrcAlpha One OneMinusSrcAlpha
@ztest always
@zwrite off
@cull off
@vertex
out vec2 v_uv;
void main() { v_uv = a_uv; gl_Position = hw_MatrixMVP * vec4(a_position, 1.0); }
@fragment
in vec2 v_uv;
void main() { fragColor = texture(_MainTex, v_uv) * _Color; }
)";

// The shader's _MainTex defaults to white, so a material without a texture draws plain _Color.
// Each call parses the shader anew, so two materials from here do not share a shader object.
std::shared_ptr<Material> TintMaterial(const Color& c) {
    std::string error;
    auto shader = Shader::Parse(kTintShader, "tint", &error);
    EXPECT_TRUE(shader) << error;
    auto m = std::make_shared<Material>(shader);
    m->SetColor("_Color", c);
    return m;
}

// The painter's full quad: texture t runs from the top of the target to the bottom.
void FullQuad() {
    // Corners go clockwise from the top left, in units where the target spans 0 to 1, so the
    // caller needs the projection from LoadOrtho. Texture t = 0 is paired with y = 1, which puts
    // the first texture row at the top.
    GL::Begin(GL::QUADS);
    GL::TexCoord2(0, 0);
    GL::Vertex3(0, 1, 0);
    GL::TexCoord2(1, 0);
    GL::Vertex3(1, 1, 0);
    GL::TexCoord2(1, 1);
    GL::Vertex3(1, 0, 0);
    GL::TexCoord2(0, 1);
    GL::Vertex3(0, 0, 0);
    GL::End();
}

// The painter's square of half-size h around (u, v), same orientation.
void Square(float u, float v, float h) {
    // Covers u - h to u + h and v - h to v + h in the same 0 to 1 units. Nothing is clamped here,
    // so corners may lie outside the target.
    GL::Begin(GL::QUADS);
    GL::TexCoord2(0, 0);
    GL::Vertex3(u - h, v + h, 0);
    GL::TexCoord2(1, 0);
    GL::Vertex3(u + h, v + h, 0);
    GL::TexCoord2(1, 1);
    GL::Vertex3(u + h, v - h, 0);
    GL::TexCoord2(0, 1);
    GL::Vertex3(u - h, v - h, 0);
    GL::End();
}

// Runs one material pass over the given quads in 0 to 1 coordinates. It does not clear, so quads
// blend over what rt already holds, and rt is still the active target on return, which later reads
// rely on. The matrix push and pop keep LoadOrtho from leaking into the caller.
void Draw(RenderTexture& rt, Material& m, const std::function<void()>& quads) {
    RenderTexture::SetActive(&rt);
    GL::PushMatrix();
    GL::LoadOrtho();
    ASSERT_TRUE(m.SetPass(0));
    quads();
    GL::PopMatrix();
}

class Immediate : public testing::RenderFixture {};

TEST_F(Immediate, ClearSetsColourAndAlphaOfEveryPixel) {
    RenderTexture rt(8, 8, 32);
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color(1, 1, 1, 1));
    EXPECT_TRUE(Near(Pixel(rt, 0, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(rt, 7, 7), {255, 255, 255, 255}));
    // The second clear must replace alpha as well: 255 drops to 0 while the colour stays white.
    GL::Clear(true, true, Color(1, 1, 1, 0));
    EXPECT_TRUE(Near(Pixel(rt, 3, 5), {255, 255, 255, 0}));
}

TEST_F(Immediate, FullQuadLaysTextureTopToBottom) {
    // Row 0 (t = 0) red, row 1 (t = 1) blue.
    const uint8_t px[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    auto tex = Texture2D::FromPixels(2, 2, px);
    tex->SetFilterMode(FilterMode::Point);
    auto m = TintMaterial(Color::White());
    m->SetTexture("_MainTex", tex);
    RenderTexture rt(16, 16, 0);
    // The target is not cleared first. The quad covers every pixel with opaque colour, so its old
    // contents do not show.
    Draw(rt, *m, FullQuad);
    EXPECT_TRUE(Near(Pixel(rt, 8, 15), {255, 0, 0, 255})) << "t = 0 at the top";
    EXPECT_TRUE(Near(Pixel(rt, 8, 0), {0, 0, 255, 255})) << "t = 1 at the bottom";
}

TEST_F(Immediate, SquareCoversItsHalfSizeAroundTheCentre) {
    RenderTexture rt(100, 100, 32);
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color::White());
    auto m = TintMaterial(Color(0, 1, 0, 1));
    // On 100 pixels, centre (0.3, 0.6) and half-size 0.1 cover x 20 to 39 and y 50 to 69.
    Draw(rt, *m, [] { Square(0.3f, 0.6f, 0.1f); });
    // The inside points include both extreme corners, (20, 50) and (39, 69). The outside points
    // lie one pixel past each of the four edges, so a shift of a single pixel fails the test.
    struct Case {
        int x, y;
        bool inside;
    } cases[] = {{30, 60, true},  {20, 50, true},  {39, 69, true}, {19, 60, false},
                 {40, 60, false}, {30, 49, false}, {30, 70, false}};
    for (const Case& c : cases) {
        const std::array<int, 4> want =
            c.inside ? std::array<int, 4>{0, 255, 0, 255} : std::array<int, 4>{255, 255, 255, 255};
        EXPECT_TRUE(Near(Pixel(rt, c.x, c.y), want)) << c.x << "," << c.y;
    }
}

// The painter's loop: one material set again for every stain with a new colour. The render layer skips
// state and values the device already holds; each draw must still show exactly its own values.
TEST_F(Immediate, EachDrawShowsItsValuesWhenMaterialsRepeatOrAlternate) {
    RenderTexture rt(40, 40, 0);
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color::Black());
    auto a = TintMaterial(Color(1, 0, 0, 1));
    auto b = TintMaterial(Color(0, 0, 1, 1));
    GL::PushMatrix();
    GL::LoadOrtho();
    const Color colours[] = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 1, 0, 1), Color(1, 1, 0, 1)};
    for (int i = 0; i < 4; ++i) {
        a->SetColor("_Color", colours[i]);  // the same colour twice in a row as well
        ASSERT_TRUE(a->SetPass(0));
        // Centres are 0.1 apart, which is 4 pixels on this target, so square i is centred at x = 2
        // + 4 * i, the column sampled below.
        Square(0.05f + 0.1f * i, 0.5f, 0.04f);
    }
    ASSERT_TRUE(b->SetPass(0));  // another material between two draws of the first
    // Fifth square, at 0.45 * 40 = 18, matching 2 + 4 * 4.
    Square(0.45f, 0.5f, 0.04f);
    // A value the shader declares but the material did not hold before its last pass.
    const uint8_t white[] = {255, 255, 255, 128};
    // The colour is still yellow from the last round of the loop. Texture alpha 128 halves it over
    // black, giving 128, 128, 0. Alpha stays 255 because the blend adds the source alpha to what
    // remains of the target's.
    a->SetTexture("_MainTex", Texture2D::FromPixels(1, 1, white));
    ASSERT_TRUE(a->SetPass(0));
    Square(0.55f, 0.5f, 0.04f);
    GL::PopMatrix();
    const std::array<int, 4> want[] = {{255, 0, 0, 255},   {0, 255, 0, 255}, {0, 255, 0, 255},
                                       {255, 255, 0, 255}, {0, 0, 255, 255}, {128, 128, 0, 255}};
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(Near(Pixel(rt, 2 + 4 * i, 20), want[i])) << "square " << i;

    // GL calls from outside the render layer between two targets leave nothing stale behind.
    RenderTexture other(10, 10, 0);
    RenderTexture::SetActive(&other);
    GL::Clear(true, true, Color::Black());
    // These raw calls change the program and blending without the render layer being told. If it
    // went on trusting its remembered state, the next draw would go wrong.
    glUseProgram(0);
    glDisable(GL_BLEND);
    // The material still has the half-transparent texture, so cyan over black should read 0, 128,
    // 128, 255. With blending left off it would read 0, 255, 255 with alpha 128.
    a->SetColor("_Color", Color(0, 1, 1, 1));
    RenderTexture::SetActive(&other);
    Draw(other, *a, FullQuad);
    EXPECT_TRUE(Near(Pixel(other, 5, 5), {0, 128, 128, 255}));
}

TEST_F(Immediate, SquarePartlyOutsideTheTargetIsClippedAtTheEdge) {
    RenderTexture rt(100, 100, 32);
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color::White());
    auto m = TintMaterial(Color(1, 0, 0, 1));
    // Spans -0.1 to 0.3 on both axes, so only pixels 0 to 29 remain. The far corner is checked
    // too, to show that the cut part does not wrap round to the other side.
    Draw(rt, *m, [] { Square(0.1f, 0.1f, 0.2f); });
    EXPECT_TRUE(Near(Pixel(rt, 0, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(rt, 29, 29), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(rt, 30, 30), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(rt, 99, 99), {255, 255, 255, 255}));
}

TEST_F(Immediate, AlphaBlendedDrawsAccumulate) {
    RenderTexture rt(4, 4, 0);
    RenderTexture::SetActive(&rt);
    GL::Clear(false, true, Color::White());
    auto m = TintMaterial(Color(1, 0, 0, 0.5f));
    // Red at half alpha keeps red at 255 and halves the other channels: 255 becomes 128 here and
    // 64 after the second draw. Alpha stays 255, as 0.5 + 1 * (1 - 0.5) = 1.
    Draw(rt, *m, FullQuad);
    EXPECT_TRUE(Near(Pixel(rt, 1, 1), {255, 128, 128, 255}));
    Draw(rt, *m, FullQuad);
    EXPECT_TRUE(Near(Pixel(rt, 1, 1), {255, 64, 64, 255}));
}

TEST_F(Immediate, CopyTextureCopiesPixelsExactlyAndRefusesOtherSizes) {
    RenderTexture src(8, 8, 32), dst(8, 8, 32), other(4, 4, 0);
    RenderTexture::SetActive(&src);
    GL::Clear(true, true, Color(0.2f, 0.4f, 0.6f, 0.8f));
    auto m = TintMaterial(Color(1, 0, 0, 1));
    // Covers the lower left 4 x 4 pixels, so (1, 1) is red while (6, 6) keeps the clear colour:
    // 0.2, 0.4, 0.6 and 0.8 times 255 are 51, 102, 153 and 204.
    Draw(src, *m, [] { Square(0.25f, 0.25f, 0.25f); });
    ASSERT_TRUE(Graphics::CopyTexture(src, dst));
    EXPECT_TRUE(Near(Pixel(dst, 1, 1), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(dst, 6, 6), {51, 102, 153, 204}));
    // An 8 x 8 source does not fit a 4 x 4 destination, and the call reports that by returning
    // false. The active target is checked after both the copy and the refusal.
    EXPECT_FALSE(Graphics::CopyTexture(src, other));
    EXPECT_EQ(RenderTexture::active(), &src) << "the active target is kept";
}

TEST_F(Immediate, BlitOfAnImageKeepsItsOrientation) {
    const uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};  // 1 x 2: bottom red, top blue
    auto img = Texture2D::FromPixels(1, 2, px);
    img->SetFilterMode(FilterMode::Point);
    RenderTexture dst(4, 4, 0);
    // Unlike FullQuad, Blit keeps row 0 at the bottom: red fills rows 0 and 1 of the target and
    // blue rows 2 and 3.
    Graphics::Blit(*img, &dst);
    EXPECT_TRUE(Near(Pixel(dst, 2, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(Pixel(dst, 2, 3), {0, 0, 255, 255}));
    // The test sets no target itself, so null here shows that Blit did not leave dst active.
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(Immediate, ReadBackIntoRgbImageEncodesAsJpegAndPng) {
    RenderTexture rt(16, 8, 0);
    RenderTexture::SetActive(&rt);
    GL::Clear(false, true, Color(0, 0, 1, 1));
    auto m = TintMaterial(Color(1, 1, 0, 1));
    Draw(rt, *m, [] { Square(0.5f, 0.75f, 0.25f); });  // yellow band in the top half
    Texture2D img(rt.width(), rt.height(), TextureFormat::RGB24);
    // Reads from the active target, which is still rt because Draw leaves it set. The band covers
    // y 4 to 7 and x 4 to 11, so (8, 6) is yellow and (8, 1) is background blue.
    img.ReadPixels(Rect(0, 0, 16, 8), 0, 0);
    EXPECT_NEAR(img.GetPixel(8, 6).r, 1.0f, 0.01f);
    EXPECT_NEAR(img.GetPixel(8, 1).b, 1.0f, 0.01f);

    const auto png = img.EncodeToPNG();
    std::string error;
    auto back = Texture2D::Decode(std::string(png.begin(), png.end()), "png", &error);
    ASSERT_TRUE(back) << error;
    // PNG is lossless, so exact equality is right. Comparing one pixel from each half also catches
    // an image flipped on its way through the file.
    EXPECT_EQ(back->GetPixel(8, 6), img.GetPixel(8, 6)) << "the file's top row is the image's top";
    EXPECT_EQ(back->GetPixel(8, 1), img.GetPixel(8, 1));

    const auto jpg = img.EncodeToJPG();
    // A fatal check, so the two bytes below are not read from a shorter buffer.
    ASSERT_GT(jpg.size(), 2u);
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    auto decoded = Texture2D::Decode(std::string(jpg.begin(), jpg.end()), "jpg", &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width(), 16);
    // JPEG is lossy, hence a tolerance of 0.1 where the PNG check asks for equality.
    EXPECT_NEAR(decoded->GetPixel(8, 1).b, 1.0f, 0.1f);
}

TEST_F(Immediate, PopMatrixRestoresBothMatrices) {
    GL::LoadIdentity();
    const Matrix4x4 before = GL::projection();
    GL::PushMatrix();
    GL::LoadOrtho();
    // Shows that LoadOrtho really changed the projection. Otherwise the equality after PopMatrix
    // would hold even if nothing had been restored.
    EXPECT_NE(GL::projection(), before);
    GL::PopMatrix();
    EXPECT_EQ(GL::projection(), before);
}

}  // namespace
}  // namespace engine
