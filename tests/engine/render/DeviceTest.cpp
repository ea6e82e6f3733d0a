// The device's life: one per process, resources freed with their last holder.
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/GLES.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/testing/RenderFixture.h"

namespace engine {
namespace {

// Follows the one render device through its life: refusing a second device, being created by a
// headless world, limiting queued frames, counting GPU objects and being torn down while resources
// are still held. The device is process-wide state, so DeviceLife tests rely on one being present
// when they start, while tests that need to begin without one call Destroy themselves. With no
// active render target, ReadPixels reads the screen, which is how two tests check that drawing got
// there.
class DeviceLife : public testing::RenderFixture {};

TEST_F(DeviceLife, SecondDeviceIsRefusedWithAMessage) {
    std::string error;
    EXPECT_EQ(render::Device::CreateHeadless(8, 8, &error), nullptr);
    EXPECT_NE(error.find("already exists"), std::string::npos) << error;
}

TEST(HeadlessWorldDevice, AWorldThatDrawsMakesTheDeviceAndItsFramesReachTheScreen) {
    render::Device::Destroy();
    testing::HeadlessWorld w{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true, true}};
    ASSERT_TRUE(testing::HeadlessWorld::hasDevice());
    SceneObject* o = w.Create("Camera");
    o->SetTag("MainCamera");
    o->AddComponent<Camera>()->SetBackgroundColor(Color(1, 0, 0, 1));
    w.Step();
    RenderTexture::SetActive(nullptr);
    Texture2D img(1, 1, TextureFormat::RGBA32);
    img.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    const auto& p = img.GetRawTextureData();
    EXPECT_TRUE(testing::Near({p[0], p[1], p[2], p[3]}, {255, 0, 0, 255}));
}

TEST_F(DeviceLife, PresentKeepsAtMostTwoFramesQueuedAndTheFrameStillReachesTheScreen) {
    render::Device* d = render::Device::Get();
    for (int i = 0; i < 10; ++i) {
        d->BindScreen();
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        d->Present();
        EXPECT_LE(d->framesInFlight(), render::Device::kFramesInFlight);
    }
    // The check inside the loop is only an upper bound, which a queue that stayed empty would also
    // pass. After ten presents the queue must sit exactly at the limit.
    EXPECT_EQ(d->framesInFlight(), render::Device::kFramesInFlight);
    Texture2D img(1, 1, TextureFormat::RGBA32);
    img.ReadPixels(Rect(0, 0, 1, 1), 0, 0);
    const auto& p = img.GetRawTextureData();
    EXPECT_TRUE(testing::Near({p[0], p[1], p[2], p[3]}, {0, 0, 255, 255}));
}

TEST_F(DeviceLife, DroppingThousandTargetsAndMaterialsLeavesLiveCountFlat) {
    auto base = std::make_shared<Material>(Shader::Fallback());
    {  // warm the shared helpers (fallback program, immediate buffers) once
        RenderTexture rt(8, 8, 16);
        RenderTexture::SetActive(&rt);
        base->SetPass(0);
        RenderTexture::SetActive(nullptr);
    }
    // Read after the warm-up, so objects made once and kept do not count as growth. The base
    // material is alive at both readings and cancels out, leaving only what the loop itself
    // creates.
    const long before = render::Device::LiveObjectCount();
    for (int i = 0; i < 1000; ++i) {
        auto rt = std::make_shared<RenderTexture>(32, 32, i % 2 ? 16 : 32);
        ASSERT_TRUE(rt->Create());
        auto copy = std::make_shared<Material>(*base);
        // The copy becomes a second holder of the target. Both holders go at the end of the
        // iteration, while the target is still the active one, so the loop also covers dropping a
        // target in use.
        copy->SetTexture("_MainTex", rt);
        RenderTexture::SetActive(rt.get());
        GL::Clear(true, true, Color::White());
    }
    RenderTexture::SetActive(nullptr);
    EXPECT_EQ(render::Device::LiveObjectCount(), before);
}

TEST_F(DeviceLife, ActiveTargetDroppedReturnsDrawingToTheScreen) {
    {
        auto rt = std::make_shared<RenderTexture>(8, 8, 0);
        RenderTexture::SetActive(rt.get());
    }
    EXPECT_EQ(RenderTexture::active(), nullptr);
}

TEST_F(DeviceLife, ResourcesOutlivingTheDeviceAreDroppedSafely) {
    auto rt = std::make_shared<RenderTexture>(8, 8, 24);
    ASSERT_TRUE(rt->Create());
    render::Device::Destroy();
    EXPECT_EQ(render::Device::Get(), nullptr);
    EXPECT_FALSE(rt->IsCreated());
    RenderTexture::SetActive(rt.get());  // no device: nothing happens
    GL::Clear(true, true, Color::White());
    // Taken after Destroy: names held by a surviving resource still count until that resource
    // goes, so the drop of three comes from the reset alone.
    const long held = render::Device::LiveGpuNames();
    rt.reset();  // colour, depth and framebuffer names are dropped without touching GL
    EXPECT_EQ(render::Device::LiveGpuNames(), held - 3);
}

TEST(DeviceWithout, DrawingCallsAreHarmlessWithoutADevice) {
    render::Device::Destroy();  // in case an earlier test of this process made one
    RenderTexture rt(8, 8, 16);
    EXPECT_FALSE(rt.Create());
    RenderTexture::SetActive(&rt);
    GL::Clear(true, true, Color::White());
    Material m(Shader::Fallback());
    EXPECT_FALSE(m.SetPass(0));
    GL::Begin(GL::QUADS);
    GL::Vertex3(0, 0, 0);
    GL::End();
    Texture2D img(8, 8, TextureFormat::RGB24);
    img.ReadPixels(Rect(0, 0, 8, 8), 0, 0);
    // RGB24 stores no alpha, so the expected 1 is not a value read from the pixel data.
    EXPECT_EQ(img.GetPixel(0, 0), Color(0, 0, 0, 1));
    RenderTexture::SetActive(nullptr);
}

}  // namespace
}  // namespace engine
