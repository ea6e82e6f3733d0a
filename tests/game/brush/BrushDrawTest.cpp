// The painter on the offscreen GPU device: what each operation leaves in the garment's paint layer
// and base texture, read back pixel by pixel, and what a camera then sees of the garment.
#include "game/brush/BrushDraw.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/brush/PaintComposite.h"
#include "tests/game/brush/PaintRig.h"

namespace {

using namespace Huewave;
using Huewave::testing::Close;
using Huewave::testing::Pixels;

const std::array<int, 4> kWhite{255, 255, 255, 255};
// The channels are the bytes of kRedPx divided by 255, so an opaque stroke reads back as exactly
// those bytes; change the two constants together.
const engine::Color kRed{251 / 255.0f, 56 / 255.0f, 48 / 255.0f, 1};
const std::array<int, 4> kRedPx{251, 56, 48, 255};

// Collects error messages for as long as it is in scope; warnings and plain log lines are dropped,
// so a test can assert an exact error count.
struct ErrorCapture {
    std::vector<std::string> errors;
    // Kept as a member so that the destructor hands Remove the same delegate that Add received. It
    // captures this, so a copy of the struct would still write into the first object's list.
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> h =
        [this](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        };
    ErrorCapture() { engine::Application::logMessageReceived.Add(h); }
    ~ErrorCapture() { engine::Application::logMessageReceived.Remove(h); }
};

// A w x h image, rows bottom first: `top` over the upper half, `bottom` over the lower half.
std::shared_ptr<engine::Texture2D> TwoBands(const std::array<uint8_t, 4>& top,
                                            const std::array<uint8_t, 4>& bottom) {
    // The image is 8 x 8 whatever it is used for: rows 0 to 3 take `bottom` and rows 4 to 7 take
    // `top`, because y = 0 is the lowest row.
    const int n = 8;
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            for (uint8_t c : (y >= n / 2 ? top : bottom))
                px.push_back(c);
    auto tex = engine::Texture2D::FromPixels(n, n, px.data());
    // Point sampling keeps the border between the bands hard when the image is stretched over the
    // target. Blended sampling would mix the two colours, and their alphas, around v = 0.5.
    tex->SetFilterMode(engine::FilterMode::Point);
    return tex;
}

// Members are built in declaration order, before SetUp: the world first, then the rig that needs
// it, then the reference to the rig's painter. Reordering them would use the world or the rig
// before it exists.
class BrushDrawTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so a machine that can't provide
    // the device reports that reason instead of a run of pixel mismatches.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::testing::HeadlessWorld::EnsureDevice(64, 64, &error)) << error;
    }
    engine::testing::HeadlessWorld w{{.quietConsole = true, .device = true}};
    Huewave::testing::PaintRig rig{w};
    BrushCode::BrushDraw& p = *rig.painter;

    // The garment seen by a camera 1.5 units in front of it, lit head-on.
    engine::Camera* MakeCamera() {
        engine::SceneObject* o = w.Create("Camera");
        o->transform()->SetPosition({0, 0.6f, -1.5f});
        auto* cam = o->AddComponent<engine::Camera>();
        // The black background is what lets a test count garment pixels as those with any red or
        // green in them.
        cam->SetBackgroundColor(engine::Color(0, 0, 0, 1));
        // Only the garment: the rig's splash effects would change from frame to frame.
        rig.garment->gameObject()->SetLayer(8);
        // The mask has one bit per layer, so this shift has to match the layer number set on the
        // garment; otherwise the camera would see nothing but background.
        cam->SetCullingMask(1 << 8);
        cam->SetTargetTexture(std::make_shared<engine::RenderTexture>(96, 96, 24));
        engine::SceneObject* light = w.Create("Light");
        light->transform()->SetRotation(engine::Mathf::Euler({20, 190, 0}));
        light->AddComponent<engine::Light>();
        return cam;
    }
    // Steps the world before reading back, so the pixels include whatever was painted since the
    // last frame. Each call also moves the world on by a step, so two frames compare cleanly only
    // if nothing in view is animated.
    Pixels Frame(engine::Camera* cam) {
        w.Step();
        return Pixels(*cam->targetTexture());
    }
    void StainsThenStation(bool stamped);
};

TEST_F(BrushDrawTest, StepOneGivesTheGarmentAWhitePaintLayerAndStepTwoAnEmptyOneOverTheBake) {
    p.InitStep1();
    ASSERT_TRUE(p.m_rtPaint && p.m_rtRender && p.m_matCloth1);
    // With the garment's material left as loaded, the layer is 256 wide with depth 32. The next
    // test assigns a texture first and gets that texture's size and depth 16 instead.
    EXPECT_EQ(p.m_rtPaint->width(), 256);
    EXPECT_EQ(p.m_rtPaint->depth(), 32);
    EXPECT_EQ(rig.garment->material(), p.m_matCloth1);
    EXPECT_EQ(p.m_matCloth1->GetTexture("_PaintTex"), p.m_rtPaint);
    EXPECT_EQ(p.m_matCloth1->name(), rig.garment->sharedMaterial()->name());
    EXPECT_TRUE(Close(Pixels(*p.m_rtPaint).Uv(0.3f, 0.7f), kWhite));

    p.InitStep2();
    ASSERT_TRUE(p.m_matCloth2);
    EXPECT_EQ(rig.garment->material(), p.m_matCloth2);
    // The names cross over here: the baked look in m_rtRender goes to _BaseTex, while _RenderTex
    // receives the paint layer that the first material read as _PaintTex.
    EXPECT_EQ(p.m_matCloth2->GetTexture("_BaseTex"), p.m_rtRender);
    EXPECT_EQ(p.m_matCloth2->GetTexture("_RenderTex"), p.m_rtPaint);
    EXPECT_FLOAT_EQ(p.m_matCloth2->GetFloat("_FlagLight"), 1);
    EXPECT_FLOAT_EQ(p.m_matCloth2->GetFloat("_FlipY"), 0);
    // Empty means alpha 0 with the colour still white, which is why the later tests check only the
    // alpha byte.
    EXPECT_TRUE(Close(Pixels(*p.m_rtPaint).Uv(0.3f, 0.7f), {255, 255, 255, 0}));
}

TEST_F(BrushDrawTest, APaintTextureOnTheGarmentSetsThePaintLayersSize) {
    // Has to come before InitStep1, which takes the size from this texture. The sides differ so
    // that swapped width and height would show.
    rig.garment->sharedMaterial()->SetTexture("_PaintTex", std::make_shared<engine::Texture2D>(128, 64));
    p.InitStep1();
    ASSERT_TRUE(p.m_rtPaint);
    EXPECT_EQ(p.m_rtPaint->width(), 128);
    EXPECT_EQ(p.m_rtPaint->height(), 64);
    EXPECT_EQ(p.m_rtPaint->depth(), 16);
}

TEST_F(BrushDrawTest, ADropletAtTheEdgeIsClippedThereAndDoesNotWrap) {
    p.InitStep1();
    // The stain reaches 0.2 from its centre, so it runs to -0.1 on both axes. A wrapping draw
    // would bring that part back from 0.9 upwards, which the samples at 0.99 would catch; the
    // sample at u 0.35 lies 0.25 from the centre, just outside.
    p.Droplet({0.1f, 0.1f}, 0.2f, kRed);
    const Pixels paint(*p.m_rtPaint);
    struct Case {
        float u, v;
        std::array<int, 4> want;
    } cases[] = {
        {0.1f, 0.1f, kRedPx},   // centre
        {0.0f, 0.1f, kRedPx},   // on the left edge, well inside the stain
        {0.1f, 0.0f, kRedPx},   // on the bottom edge
        {0.35f, 0.1f, kWhite},  // beyond the stain's rim
        {0.99f, 0.1f, kWhite},  // the part left of the target does not come back on the right
        {0.1f, 0.99f, kWhite},  // nor below it at the top
        {0.99f, 0.99f, kWhite},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Close(paint.Uv(c.u, c.v), c.want)) << "at (" << c.u << ", " << c.v << ")";
}

TEST_F(BrushDrawTest, StainsAccumulateAndTheBathWashesThemTowardsTheGarmentColour) {
    p.InitStep1();
    // At half alpha each draw goes halfway from the present colour to blue: red and green fall
    // from 255 to 128, then to 64, while blue stays at 255.
    const engine::Color faint{0, 0, 1, 0.5f};
    p.Droplet({0.5f, 0.5f}, 0.1f, faint);
    const auto once = Pixels(*p.m_rtPaint).Uv(0.5f, 0.5f);
    p.Droplet({0.5f, 0.5f}, 0.1f, faint);
    const auto twice = Pixels(*p.m_rtPaint).Uv(0.5f, 0.5f);
    EXPECT_TRUE(Close(once, {128, 128, 255, 255}));
    EXPECT_TRUE(Close(twice, {64, 64, 255, 255})) << "a second draw deepens the stain";

    // Sinking by 0.5 covers half the remaining distance to white: 64 + (255 - 64) / 2 is about
    // 160. A texel that is already white has no distance to cover and stays as it is.
    p.Sink(0.5f);
    EXPECT_TRUE(Close(Pixels(*p.m_rtPaint).Uv(0.5f, 0.5f), {160, 160, 255, 255})) << "half way back to white";
    EXPECT_TRUE(Close(Pixels(*p.m_rtPaint).Uv(0.1f, 0.9f), kWhite));
}

TEST_F(BrushDrawTest, AConfirmedDecalCoversTheWholeBaseUprightAndEmptiesThePaintLayer) {
    p.InitStep1();
    p.InitStep2();
    // The bands differ in colour so that an image printed upside down fails. The samples at 0.02
    // and 0.98 lie close to the borders, so a decal that stopped short of them would fail too.
    p.SetDecalTexture(TwoBands({0, 200, 0, 255}, {0, 0, 200, 255}));
    p.Decal({0.5f, 0.5f});
    p.DecalConfirm();
    const Pixels base(*p.m_rtRender);
    for (float u : {0.02f, 0.5f, 0.98f}) {
        EXPECT_TRUE(Close(base.Uv(u, 0.98f), {0, 200, 0, 255}))
            << "the image's top at the texture's top, u " << u;
        EXPECT_TRUE(Close(base.Uv(u, 0.02f), {0, 0, 200, 255})) << "u " << u;
    }
    const Pixels paint(*p.m_rtPaint);
    // Byte 3 of each RGBA group is alpha, hence the start at 3 and the stride of 4. ASSERT stops
    // at the first bad pixel rather than reporting thousands.
    for (size_t i = 3; i < paint.bytes.size(); i += 4)
        ASSERT_EQ(paint.bytes[i], 0) << "paint alpha at pixel " << i / 4;
}

TEST_F(BrushDrawTest, ASecondDecalReplacesAnUnconfirmedFirst) {
    p.InitStep1();
    p.InitStep2();
    p.SetDecalTexture(TwoBands({200, 0, 0, 255}, {200, 0, 0, 255}));
    p.Decal({0.5f, 0.5f});
    // The clear lower half is the probe: if the second draw merely went over the first, the first
    // decal's red would still be there with its alpha.
    p.SetDecalTexture(TwoBands({0, 0, 200, 255}, {0, 0, 0, 0}));  // prints the upper half only
    p.Decal({0.5f, 0.5f});
    const Pixels paint(*p.m_rtPaint);
    EXPECT_TRUE(Close(paint.Uv(0.5f, 0.9f), {0, 0, 200, 255}));
    EXPECT_EQ(paint.Uv(0.5f, 0.1f)[3], 0) << "nothing of the first decal is left";
}

// Stains, then a print station's decal (opaque upper half, clear lower half): stamped, or the
// station left before the stamp. Either way the stains are in the base and the paint layer is empty.
void BrushDrawTest::StainsThenStation(bool stamped) {
    p.InitStep1();
    p.InitStep2();
    p.Droplet({0.25f, 0.25f}, 0.1f, kRed);  // under the decal's clear half
    p.Droplet({0.25f, 0.75f}, 0.1f, kRed);  // under its opaque half
    p.SetDecalTexture(TwoBands({0, 200, 0, 255}, {0, 0, 0, 0}));
    // Drawing the decal is what secures the stains: after this call they end up in the base even
    // if DecalClear follows, whereas DecalClear with no decal drawn discards them.
    p.Decal({0.5f, 0.5f});
    if (stamped)
        p.DecalConfirm();
    else
        p.DecalClear();
    // The expected colour in the upper half where no stain lies: the decal's green once stamped,
    // otherwise the white baked by step two.
    const std::array<int, 4> printed = stamped ? std::array<int, 4>{0, 200, 0, 255} : kWhite;
    const Pixels base(*p.m_rtRender);
    EXPECT_TRUE(Close(base.Uv(0.25f, 0.25f), kRedPx)) << "the stain is in the base";
    // The one spot where stain and opaque decal overlap, so it shows the order of the layers:
    // green over red when stamped, bare red when the preview was dropped.
    EXPECT_TRUE(Close(base.Uv(0.25f, 0.75f), stamped ? printed : kRedPx)) << "the stamp lies over the dye";
    EXPECT_TRUE(Close(base.Uv(0.625f, 0.75f), printed));  // u 5/8: no fold shading there
    EXPECT_TRUE(Close(base.Uv(0.625f, 0.25f), kWhite));
    const Pixels paint(*p.m_rtPaint);
    for (size_t i = 3; i < paint.bytes.size(); i += 4)
        ASSERT_EQ(paint.bytes[i], 0) << "paint alpha at pixel " << i / 4;
}

TEST_F(BrushDrawTest, AStampLandsOverTheStainsBeforeIt) {
    StainsThenStation(true);
}

TEST_F(BrushDrawTest, AStationLeftWithoutAStampKeepsTheStainsAndDropsThePreview) {
    StainsThenStation(false);
}

TEST_F(BrushDrawTest, AStainsSoftEdgeOverAColouredBaseLiesBetweenTheTwoColours) {
    p.InitStep1();
    p.InitStep2();
    const std::array<int, 4> teal{26, 153, 153, 255}, blue{16, 101, 191, 255};
    // Replaces the white bake with a flat colour, so that the exact value under the stain is known
    // for the comparison below.
    p.Clear(p.m_rtRender.get(), engine::Color(26 / 255.0f, 153 / 255.0f, 153 / 255.0f, 1));
    p.Droplet({0.5f, 0.5f}, 0.2f, engine::Color(16 / 255.0f, 101 / 255.0f, 191 / 255.0f, 1));
    // Both must be read before DecalConfirm, which writes the composite into the base and empties
    // the paint layer.
    const Pixels paint(*p.m_rtPaint), base(*p.m_rtRender);
    // The garment photo's formula, pixel by pixel.
    std::vector<std::array<int, 4>> photo;
    // Walks the middle row, which crosses the stain from side to side. The same x addresses both
    // textures and later indexes `photo`, so paint layer and base have to be equally wide.
    for (int x = 0; x < paint.width; ++x) {
        const auto pp = paint.At(x, paint.height / 2), bp = base.At(x, base.height / 2);
        std::array<int, 4> out{0, 0, 0, 255};
        for (size_t ch = 0; ch < 3; ++ch)
            out[ch] = BrushCode::CompositeOverBase(static_cast<uint8_t>(bp[ch]), static_cast<uint8_t>(pp[ch]),
                                                   static_cast<uint8_t>(pp[3]));
        photo.push_back(out);
    }
    p.DecalConfirm();  // the shader's composite, baked into the base
    const Pixels baked(*p.m_rtRender);
    int edge = 0;
    for (int x = 0; x < baked.width; ++x) {
        const auto px = baked.At(x, baked.height / 2);
        EXPECT_TRUE(Close(px, photo[static_cast<size_t>(x)]))
            << "the photo shows what the garment shows, x " << x;
        for (size_t ch = 0; ch < 3; ++ch) {
            // The result must stay between the two colours, give or take 2 for rounding. Weighting
            // the stain by its alpha twice would break this: at alpha 0.4 the blue channel would
            // be 153 * 0.6 + 191 * 0.16, about 122, far below the allowed 151.
            EXPECT_GE(px[ch], std::min(teal[ch], blue[ch]) - 2) << "x " << x << " channel " << ch;
            EXPECT_LE(px[ch], std::max(teal[ch], blue[ch]) + 2) << "x " << x << " channel " << ch;
        }
        if (!Close(px, teal, 4) && !Close(px, blue, 4)) ++edge;
    }
    // Guards against a pass that proves nothing: a hard-edged stain would satisfy the range checks
    // with no blended pixel in the row.
    EXPECT_GT(edge, 10) << "the row crosses the stain's soft edge";
}

// No decal is drawn here, and that decides the outcome: the same call after Decal leaves the
// stains in the base.
TEST_F(BrushDrawTest, DecalClearDropsUnconfirmedStainsAndLeavesTheBase) {
    p.InitStep1();
    p.InitStep2();
    // Pixels holds its own copy of the bytes, so this stays the earlier state whatever is drawn
    // afterwards.
    const Pixels baseBefore(*p.m_rtRender);
    p.Droplet({0.3f, 0.3f}, 0.1f, kRed);
    p.Droplet({0.7f, 0.6f}, 0.1f, kRed);
    // Makes sure there was paint to clear; without it the loop below could pass on a layer that
    // was never painted.
    EXPECT_GT(Pixels(*p.m_rtPaint).Uv(0.3f, 0.3f)[3], 200);
    p.DecalClear();
    const Pixels paint(*p.m_rtPaint);
    for (size_t i = 3; i < paint.bytes.size(); i += 4)
        ASSERT_EQ(paint.bytes[i], 0);
    // Compared byte for byte with no tolerance, since the base must not be redrawn at all.
    EXPECT_EQ(Pixels(*p.m_rtRender).bytes, baseBefore.bytes);
}

TEST_F(BrushDrawTest, StepTwoAgainRebakesTheBaseFromTheFirstLookAndDropsConfirmedDecals) {
    p.InitStep1();
    p.InitStep2();
    const auto firstCloth2 = p.m_matCloth2;
    p.SetDecalTexture(TwoBands({0, 200, 0, 255}, {0, 200, 0, 255}));
    p.Decal({0.5f, 0.5f});
    p.DecalConfirm();
    ASSERT_TRUE(Close(Pixels(*p.m_rtRender).Uv(0.125f, 0.5f), {0, 200, 0, 255}));
    p.Droplet({0.375f, 0.5f}, 0.1f, kRed);  // unconfirmed paint, seen by the first look through _PaintTex

    // The base is rendered anew from the first material, which reads the paint layer but not the
    // old base. That is why the confirmed decal, held only in the base, disappears while the
    // unconfirmed stain is carried over.
    p.InitStep2();
    EXPECT_NE(p.m_matCloth2, firstCloth2);
    EXPECT_EQ(rig.garment->material(), p.m_matCloth2);
    const Pixels base(*p.m_rtRender);
    // u = 1/8 and 3/8 sit in the light of a fold, where the fold shading is nil.
    EXPECT_TRUE(Close(base.Uv(0.125f, 0.5f), kWhite)) << "the decal is gone from the base";
    EXPECT_TRUE(Close(base.Uv(0.375f, 0.5f), kRedPx)) << "the paint layer of that moment is baked in";
    EXPECT_EQ(Pixels(*p.m_rtPaint).Uv(0.375f, 0.5f)[3], 0);
}

TEST_F(BrushDrawTest, BakingIntoTheBaseLeavesTheGarmentsLookUnchanged) {
    engine::Camera* cam = MakeCamera();
    p.InitStep1();
    p.Droplet({0.4f, 0.6f}, 0.15f, kRed);
    p.Droplet({0.7f, 0.3f}, 0.1f, engine::Color(0.1f, 0.3f, 0.9f, 1));
    const Pixels phase1 = Frame(cam);
    p.InitStep2();
    const Pixels phase2 = Frame(cam);

    p.Droplet({0.3f, 0.3f}, 0.12f, engine::Color(0.2f, 0.8f, 0.2f, 1));
    // Sets an image without calling Decal, so the confirm below must merge the stain alone; were
    // the image printed as well, the two frames would differ.
    p.SetDecalTexture(TwoBands({250, 200, 0, 160}, {0, 0, 0, 0}));
    const Pixels painted = Frame(cam);
    p.DecalConfirm();  // merges the unconfirmed stain (no decal drawn)
    const Pixels confirmed = Frame(cam);

    struct Case {
        const char* what;
        const Pixels& before;
        const Pixels& after;
    } cases[] = {{"step two", phase1, phase2}, {"confirm", painted, confirmed}};
    for (const Case& c : cases) {
        int differing = 0, garmentPixels = 0;
        // Runs over all bytes, alpha included, and lets a channel move by up to 3 to absorb the
        // rounding of the extra pass through a texture.
        for (size_t i = 0; i < c.before.bytes.size(); ++i)
            if (std::abs(c.before.bytes[i] - c.after.bytes[i]) > 3) ++differing;
        for (size_t i = 0; i < c.before.bytes.size(); i += 4)
            if (c.before.bytes[i] + c.before.bytes[i + 1] > 0) ++garmentPixels;
        EXPECT_EQ(differing, 0) << c.what;
        // Two black frames would also show no difference. The frame has 96 x 96 = 9216 pixels, so
        // over 600 lit ones prove that the garment was in view.
        EXPECT_GT(garmentPixels, 600) << c.what << ": the garment fills much of the frame";
    }
    // And the frames do show the dye.
    int reddish = 0;
    for (size_t i = 0; i < phase2.bytes.size(); i += 4)
        if (phase2.bytes[i] > 2 * phase2.bytes[i + 1] + 20) ++reddish;
    EXPECT_GT(reddish, 50);
}

TEST_F(BrushDrawTest, ARayHitsTextureCoordinateIsWhereTheStainShowsInTheFrame) {
    engine::Camera* cam = MakeCamera();
    p.InitStep1();
    p.InitStep2();
    w.Step();
    engine::RaycastHit hit;
    ASSERT_TRUE(
        engine::Physics::Linecast({0.25f, 0.8f, -2}, {0.25f, 0.8f, 2}, hit, engine::Physics::AllLayers));
    // With u running against x, the point at x = 0.25 has u 0.25 and its mirror point at x = -0.25
    // has u 0.75, so a flipped axis would put the stain on the other side.
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 0.01f);  // the mesh runs u from +x to -x
    EXPECT_NEAR(hit.textureCoord.y, 0.8f / 1.2f, 0.01f);
    for (int i = 0; i < 4; ++i)
        p.Droplet(hit.textureCoord, 0.06f, kRed);
    const Pixels frame = Frame(cam);
    const engine::Vector3 at = cam->WorldToScreenPoint(hit.point);
    // Screen y and the rows of Pixels both count from the bottom, so the projected point indexes
    // the frame without a flip.
    const auto stain = frame.At(static_cast<int>(at.x), static_cast<int>(at.y));
    // The spot where the stain would appear if u were mirrored between the collider's mesh and the
    // rendered one.
    const engine::Vector3 mirror = cam->WorldToScreenPoint({-0.25f, 0.8f, 0});
    const auto clean = frame.At(static_cast<int>(mirror.x), static_cast<int>(mirror.y));
    EXPECT_GT(stain[0], 2 * stain[1] + 40) << "red at the hit";
    EXPECT_LT(std::abs(clean[0] - clean[1]), 10) << "white across the garment";
    // Black background is neutral as well and would pass the check above; the brightness shows
    // that the sample fell on lit cloth.
    EXPECT_GT(clean[1], 100);
}

TEST_F(BrushDrawTest, TheColliderTakesTheGarmentsPoseAtTheTwoStepsOnly) {
    auto* collider = rig.garment->gameObject()->GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider);
    // Set before InitStep1 because the collider takes the pose of that moment; the weight is
    // released afterwards so that a later bake would give a different mesh.
    rig.garment->SetBlendShapeWeight(0, 100);  // squeezed to the middle
    p.InitStep1();
    const auto atStep1 = collider->sharedMesh();
    ASSERT_TRUE(atStep1);
    EXPECT_NE(atStep1, rig.garment->sharedMesh()) << "a baked copy, not the rest mesh";
    const float squeezedEdge = atStep1->vertices[0].x;
    rig.garment->SetBlendShapeWeight(0, 0);
    w.Step(3);
    EXPECT_EQ(collider->sharedMesh(), atStep1) << "frames do not re-bake it";
    p.InitStep2();
    ASSERT_NE(collider->sharedMesh(), atStep1);
    // Absolute values make the check independent of the side vertex 0 lies on. With the squeeze
    // released, the edge must lie at least 0.1 further out.
    EXPECT_GT(std::abs(collider->sharedMesh()->vertices[0].x), std::abs(squeezedEdge) + 0.1f);
}

TEST_F(BrushDrawTest, DrawingBeforeStepOneIsAnErrorNotACrash) {
    ErrorCapture log;
    // Three calls stand for three frames and add one error together; the five other operations
    // below add one each, which makes the six expected.
    for (int frame = 0; frame < 3; ++frame)
        p.Droplet({0.5f, 0.5f}, 0.1f, kRed);  // each frame's stains: said once
    p.Decal({0.5f, 0.5f});
    p.DecalConfirm();
    p.DecalClear();
    p.Sink(0.01f);
    p.InitStep2();
    // Fatal because the checks below index the list up to 5.
    ASSERT_EQ(log.errors.size(), 6u);
    EXPECT_NE(log.errors[0].find("Droplet before InitStep1"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[5].find("InitStep2 before InitStep1"), std::string::npos) << log.errors[5];
    // The failed calls must not create the paint layer on the side.
    EXPECT_FALSE(p.m_rtPaint);
}

TEST_F(BrushDrawTest, TheDebugExportWritesAJpegOrFailsCleanlyWhereTheFolderIsMissing) {
    EXPECT_STREQ(BrushCode::BrushDraw::kSavePath, "/mnt/sdcard/BaseColor.jpg");
    p.InitStep1();
    // The path is static and outlives the test, so it is put back at the end. The loop uses only
    // non-fatal EXPECT checks, so the restoring line is always reached after a failed check.
    const std::string saved = BrushCode::BrushDraw::s_savePath;
    const std::string good = w.dataPath() + "/BaseColor.jpg";
    struct Case {
        std::string path;
        bool written;
    } cases[] = {{good, true}, {w.dataPath() + "/no/such/folder/BaseColor.jpg", false}};
    for (const Case& c : cases) {
        // Created inside the loop so that each case counts its own errors only.
        ErrorCapture log;
        BrushCode::BrushDraw::s_savePath = c.path;
        EXPECT_EQ(p.SaveRenderTexture(p.m_rtRender.get()), c.written) << c.path;
        EXPECT_EQ(log.errors.size(), c.written ? 0u : 1u) << c.path;
    }
    BrushCode::BrushDraw::s_savePath = saved;
    std::ifstream in(good, std::ios::binary);
    // Zeroed so that a missing or short file fails the comparison instead of leaving the bytes
    // undefined.
    char b[2] = {0, 0};
    in.read(b, 2);
    // Where char is signed, the byte 0xFF reads as -1 and would not equal 255 without the cast.
    EXPECT_EQ(static_cast<unsigned char>(b[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(b[1]), 0xD8) << "a JPEG stream";
}

}  // namespace
