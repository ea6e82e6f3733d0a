// Process exit with a live world: the objects still alive must not reach statics that are gone.
// A fault here reads freed memory, which a sanitizer build (./run sanitize) turns into exit code 1.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

TEST(EngineStatics, ExitingWithLiveCamerasRenderersAndLightsIsClean) {
    EXPECT_EXIT(
        {
            engine::testing::HeadlessWorld w({.quietConsole = true});
            engine::SceneObject* o = w.Create("Rig");
            o->AddComponent<engine::Camera>();
            o->AddComponent<engine::Light>();
            w.Create("Body")->AddComponent<engine::MeshRenderer>();
            w.Step();
            std::exit(0);  // static destruction with everything above still in the world
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
