// Renderers, cameras, lights and particles inside a running world, drawn headless and read back.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/testing/RenderFixture.h"

namespace engine {
namespace {

using testing::Near;

// Step draws the world's cameras to a 64 by 64 screen, and the tests then read single pixels from
// it. Pixel (32, 32) is the middle, where a camera with the default position looks at the origin.
class SceneRender : public testing::RenderFixture {
protected:
    // The screen's pixel at (x, y).
    std::array<int, 4> Screen(int x, int y) {
        Texture2D img(1, 1, TextureFormat::RGBA32);
        // ReadPixels takes from the active target, and null makes that the screen. The screen
        // stays the active target after the call.
        RenderTexture::SetActive(nullptr);
        img.ReadPixels(Rect(static_cast<float>(x), static_cast<float>(y), 1, 1), 0, 0);
        const auto& p = img.GetRawTextureData();
        return {p[0], p[1], p[2], p[3]};
    }
    // By default the camera stands at z = -3 and looks along +z at the origin. Every camera made
    // here is tagged as the main one, so a test that adds a second camera takes the tag off it.
    Camera* MakeCamera(const Color& background, Vector3 at = {0, 0, -3}) {
        SceneObject* o = w.Create("Camera");
        o->SetTag("MainCamera");
        o->transform()->SetPosition(at);
        auto* cam = o->AddComponent<Camera>();
        cam->SetBackgroundColor(background);
        return cam;
    }
    MeshRenderer* MakeCube(const std::string& materialPath, Vector3 at = {0, 0, 0}) {
        SceneObject* o = w.Create("Cube");
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetSharedMesh(Mesh::Cube());
        std::string error;
        auto m = Material::Load(materialPath, &error);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(m) << error;
        r->SetSharedMaterial(m);
        return r;
    }
    // The test framework builds a new fixture for each test, so no object or camera carries over
    // into the next one.
    engine::testing::HeadlessWorld w;
};

TEST_F(SceneRender, LitCubeIsBrighterThanAmbientAndBackgroundFillsTheRest) {
    MakeCamera(Color(0, 0, 1, 1));
    MakeCube("materials/ShowcaseDroplet.mat.json");
    // A first frame without any light gives the base value. The same pixel is read again after the
    // light is added, so the light is the only difference between the two.
    w.Step();
    const auto ambientOnly = Screen(32, 32);
    EXPECT_TRUE(Near(Screen(0, 0), {0, 0, 255, 255}));
    SceneObject* lightObject = w.Create("Light");
    lightObject->transform()->SetRotation(Mathf::Euler({0, 0, 0}));  // shines along +z onto the -z face
    lightObject->AddComponent<Light>();
    w.Step();
    const auto lit = Screen(32, 32);
    // The blue byte has to rise by more than 60 of 255, far beyond what rounding could cause.
    EXPECT_GT(lit[2], ambientOnly[2] + 60) << "light adds to the face towards it";
}

TEST_F(SceneRender, CamerasDrawByDepthWithinTheirViewports) {
    MakeCamera(Color(0, 0, 1, 1));
    Camera* right = MakeCamera(Color(1, 0, 0, 1));
    right->gameObject()->SetTag("Untagged");
    // The rectangle is given in fractions of the screen: x from 0.5 with width 0.5 on 64 pixels is
    // 32 to 63, at full height. Column 10 is therefore outside this view and column 50 inside.
    right->SetRect(Rect(0.5f, 0, 0.5f, 1));
    // A higher depth is drawn later, so this camera goes over the full-screen one, whose depth was
    // never set.
    right->SetDepth(1);
    w.Step();
    EXPECT_TRUE(Near(Screen(10, 32), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(Screen(50, 32), {255, 0, 0, 255}));
    EXPECT_EQ(right->pixelRect(), Rect(32, 0, 32, 64));
    right->SetDepth(-1);  // now drawn first, then covered by the full-screen camera
    w.Step();
    EXPECT_TRUE(Near(Screen(50, 32), {0, 0, 255, 255}));
}

TEST_F(SceneRender, QuadShowsAnotherCamerasRenderTarget) {
    // Close enough for the quad to cover the middle of the screen, yet far enough to leave the
    // corner pixel black.
    MakeCamera(Color(0, 0, 0, 1), {0, 0, -1.2f});
    // The quad at the origin lies behind this camera, so its target holds nothing but the green
    // background.
    Camera* view = MakeCamera(Color(0, 1, 0, 1), {50, 50, 50});
    view->gameObject()->SetTag("Untagged");
    // Drawn before the main camera, so that the texture is already filled when the quad samples
    // it. The test takes a single Step, so a later turn would be too late.
    view->SetDepth(-1);
    // The target is never handed to the quad's material in this test; the name is what ties the
    // two together.
    view->SetTargetTexture(RenderTexture::Named("ShowcaseView", 32, 32));
    SceneObject* quad = w.Create("Quad");
    auto* r = quad->AddComponent<MeshRenderer>();
    r->SetSharedMesh(Mesh::Quad());
    std::string error;
    r->SetSharedMaterial(Material::Load("materials/ShowcaseView.mat.json", &error));
    ASSERT_TRUE(r->sharedMaterial()) << error;
    w.Step();
    EXPECT_TRUE(Near(Screen(32, 32), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(Screen(1, 1), {0, 0, 0, 255}));
}

TEST_F(SceneRender, RenderersOutsideTheCullingMaskAreNotDrawn) {
    Camera* cam = MakeCamera(Color(0, 0, 1, 1));
    MeshRenderer* cube = MakeCube("materials/Unlit.mat.json");
    cube->gameObject()->SetLayer(5);
    // One bit for each layer: ~(1 << 5) leaves every layer on but the cube's. The -1 further down
    // has all bits set and so brings the cube back.
    cam->SetCullingMask(~(1 << 5));
    w.Step();
    EXPECT_TRUE(Near(Screen(32, 32), {0, 0, 255, 255}));
    cam->SetCullingMask(-1);
    w.Step();
    EXPECT_TRUE(Near(Screen(32, 32), {255, 255, 255, 255}));
}

TEST_F(SceneRender, MaterialAccessMakesOneOwnInstanceAndLeavesTheSharedOne) {
    // Both cubes load the same path and so start with one shared material, which the pointer
    // comparison below confirms before anything is changed.
    MeshRenderer* a = MakeCube("materials/Unlit.mat.json");
    MeshRenderer* b = MakeCube("materials/Unlit.mat.json");
    const auto shared = a->sharedMaterial();
    ASSERT_EQ(shared, b->sharedMaterial());
    // The first call to material() gives this renderer a copy of its own. Reading through
    // sharedMaterial() does not, which is why b still has the shared one further down.
    auto own = a->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(a->material(), own) << "later accesses return the same instance";
    own->SetColor("_Color", Color(1, 0, 0, 1));
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 1, 1, 1));
    EXPECT_EQ(b->sharedMaterial(), shared);
    auto assigned = std::make_shared<Material>(*shared);
    // Once a material has been assigned, material() returns that very object instead of copying it
    // first.
    b->SetMaterial(assigned);
    EXPECT_EQ(b->material(), assigned) << "an assigned material is the renderer's own";
}

TEST_F(SceneRender, BlendShapeWeightsChangeTheBakedAndDrawnMesh) {
    SceneObject* o = w.Create("Garment");
    auto* r = o->AddComponent<SkinnedMeshRenderer>();
    std::string error;
    r->SetSharedMesh(Mesh::Load("meshes/Garment.gltf", &error));
    ASSERT_TRUE(r->sharedMesh()) << error;
    r->SetSharedMaterial(Material::Load("materials/Unlit.mat.json", &error));
    Mesh baked;
    r->BakeMesh(baked);
    EXPECT_FLOAT_EQ(baked.vertices[0].x, 0.5f);
    // Weights are percentages: 50 applies half of the -0.2 delta, so vertex 0 goes from 0.5 to
    // 0.4.
    r->SetBlendShapeWeight(0, 50);
    r->SetBlendShapeWeight(9, 50);  // no such shape: ignored
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(0), 50);
    EXPECT_FLOAT_EQ(r->GetBlendShapeWeight(9), 0);
    // The same mesh object is baked into again, and the second result replaces the first.
    r->BakeMesh(baked);
    EXPECT_FLOAT_EQ(baked.vertices[0].x, 0.4f);
    // The shapes are already worked into the baked vertices; if they were kept, they could be
    // applied twice.
    EXPECT_EQ(baked.blendShapeCount(), 0);
    EXPECT_EQ(baked.triangles, r->sharedMesh()->triangles);
    EXPECT_FLOAT_EQ(r->sharedMesh()->vertices[0].x, 0.5f) << "the shared mesh is untouched";

    // Squeezed to the middle, the garment no longer covers a point near its edge.
    MakeCamera(Color(0, 0, 0, 1), {0, 0.6f, -1.2f});
    // Back to the full width first, to show that the garment does cover this pixel. Without that,
    // the black pixel at weight 100 would prove nothing.
    r->SetBlendShapeWeight(0, 0);
    w.Step();
    EXPECT_TRUE(Near(Screen(16, 32), {255, 255, 255, 255}));
    r->SetBlendShapeWeight(0, 100);
    w.Step();
    EXPECT_TRUE(Near(Screen(16, 32), {0, 0, 0, 255}));
}

TEST_F(SceneRender, ScreenAndWorldPointsRoundTrip) {
    Camera* cam = MakeCamera(Color::Black());
    EXPECT_EQ(Camera::main(), cam);
    // The middle of a 64 pixel screen is 32. The z value is the distance in front of the camera, 3
    // for a camera at z = -3.
    const Vector3 screen = cam->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(screen.x, 32, 1e-3);
    EXPECT_NEAR(screen.y, 32, 1e-3);
    EXPECT_NEAR(screen.z, 3, 1e-4);
    // Off the middle in both directions and 5 units from the camera, so a swapped axis, a wrong
    // sign or a lost depth would show up.
    const Vector3 p{0.4f, -0.7f, 2.0f};
    const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    EXPECT_NEAR(back.z, p.z, 1e-4);
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}).x, 32) << "world +x is screen right";
}

TEST_F(SceneRender, ParticleBurstLivesForItsLifetimeAndPlaysWithChildren) {
    SceneObject* root = w.Create("Fx");
    auto* ps = root->AddComponent<ParticleSystem>();
    ps->SetBurstCount(12);
    ps->SetStartLifetime(0.5f);
    SceneObject* child = w.Create("Sparks");
    child->transform()->SetParent(root->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    // Switching this off after the component is added but before the first Step is early enough:
    // the count after that Step is still 0.
    sparks->SetPlayOnAwake(false);
    sparks->SetBurstCount(5);
    ps->SetPlayOnAwake(false);
    MakeCamera(Color::Black(), {0, 0, -5});
    w.Step();
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    // The burst comes out during Play itself, before any Step.
    EXPECT_EQ(ps->particleCount(), 12);
    EXPECT_EQ(sparks->particleCount(), 5) << "Play reaches the children";
    // Steps are 1/60 s long. After 20 the particles are 0.33 s old and still alive; 12 more make
    // 0.53 s, past their lifetime; the last 30 bring the total to 1.03 s, past the one-second
    // cycle.
    w.Step(20);  // 1/3 s
    EXPECT_EQ(ps->particleCount(), 12);
    w.Step(12);  // past 0.5 s
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isPlaying()) << "one cycle lasts its duration (1 s)";
    w.Step(30);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(SceneRender, ShowcaseSceneLoadsAndDraws) {
    ASSERT_TRUE(SceneManager::LoadScene("Showcase"));
    w.Step(3);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras().size(), 2u);
    Texture2D frame(64, 64, TextureFormat::RGB24);
    RenderTexture::SetActive(nullptr);
    // The whole frame is read in one go and then examined in memory, rather than pixel by pixel
    // from the screen.
    frame.ReadPixels(Rect(0, 0, 64, 64), 0, 0);
    int drawn = 0, viewQuad = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const Color c = frame.GetPixel(x, y);
            // A pixel counts as drawn when its red or blue is more than 0.02, about 5 of 255, away
            // from the two reference values. Green is not looked at.
            if (std::abs(c.r - 0.16f) > 0.02f || std::abs(c.b - 0.24f) > 0.02f) ++drawn;
            if (c.r > 0.9f && c.g > 0.8f && c.b < 0.6f) ++viewQuad;  // the view camera's background
        }
    // Both limits are floors and not exact counts: 400 is about a tenth of the 4096 pixels.
    EXPECT_GT(drawn, 400);
    EXPECT_GT(viewQuad, 20) << "the quad shows the view camera's target";
}

}  // namespace
}  // namespace engine
