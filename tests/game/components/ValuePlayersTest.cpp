/*
 * Runs the same checks on two components that animate a value over time, one driving a blend shape
 * weight and the other a shader float. A table of small adapters starts each player, sets its
 * listener and reads the value back, so the test bodies do not depend on which one they handle.
 * Each pass through the table builds its own world and garment. With a fixed step of 0.05 s, 20
 * frames make one second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/components/BlendShapePlay.h"
#include "game/components/ShaderValuePlay.h"

namespace {

using Huewave::Component::BlendShapePlay;
using Huewave::Component::ShaderValuePlay;

// One garment with both value players; `read` gives the animated value of each player.
struct Garment {
    engine::SkinnedMeshRenderer* renderer;
    BlendShapePlay* blend;
    ShaderValuePlay* shader;
};

Garment MakeGarment(engine::testing::HeadlessWorld& w) {
    engine::SceneObject* o = w.Create("Garment");
    auto* r = o->AddComponent<engine::SkinnedMeshRenderer>();
    std::string error;
    r->SetSharedMesh(engine::Mesh::Load("meshes/Garment.gltf", &error));
    r->SetSharedMaterial(std::make_shared<engine::Material>(engine::Shader::Fallback()));
    auto* b = o->AddComponent<BlendShapePlay>();
    auto* s = o->AddComponent<ShaderValuePlay>();
    // Both players are initialised by hand, after the renderer has its mesh and material, so that
    // the garment can be played as soon as it is returned.
    b->Initial();
    s->Initial();
    return {r, b, s};
}

// play takes the start value, the end value and the duration in seconds. read asks the renderer,
// not the player, so a value that was computed but not applied would be caught.
struct PlayerCase {
    const char* name;
    std::function<void(Garment&, float, float, float)> play;
    std::function<void(Garment&, std::function<void()>)> listen;
    std::function<float(Garment&)> read;
};

// Within an entry, play and read must name the same target, here blend shape 1 or _Squeeze; a new
// player needs only another entry.
const PlayerCase kPlayers[] = {
    {"blend shape", [](Garment& g, float a, float b, float s) { g.blend->Play(1, a, b, s); },
     [](Garment& g, std::function<void()> f) { g.blend->SetListener(engine::Delegate<void()>(f)); },
     [](Garment& g) { return g.renderer->GetBlendShapeWeight(1); }},
    {"shader value", [](Garment& g, float a, float b, float s) { g.shader->Play("_Squeeze", a, b, s); },
     [](Garment& g, std::function<void()> f) { g.shader->SetListener(engine::Delegate<void()>(f)); },
     [](Garment& g) { return g.renderer->material()->GetFloat("_Squeeze"); }},
};

TEST(ValuePlayers, MoveLinearlyThenApplyTheEndValueAndFinishOnce) {
    for (const PlayerCase& c : kPlayers) {
        engine::testing::HeadlessWorld w{{.fixedStep = 0.05f, .quietConsole = true}};
        Garment g = MakeGarment(w);
        int finished = 0;
        c.listen(g, [&] { ++finished; });
        w.Step();
        c.play(g, 0, 100, 2);
        w.Step(20);  // one second later
        // One second of two is half the way from 0 to 100. The tolerance allows for rounding in
        // the summed frame times.
        EXPECT_NEAR(c.read(g), 50, 0.5f) << c.name;
        w.Step(20);  // two seconds: t is 1, not past it
        EXPECT_NEAR(c.read(g), 100, 0.5f) << c.name;
        // The value has reached its end, but completion is reported only once the elapsed time
        // exceeds the duration, which happens one frame later.
        EXPECT_EQ(finished, 0) << c.name;
        w.Step();  // the first frame past two seconds
        EXPECT_FLOAT_EQ(c.read(g), 100) << c.name;
        EXPECT_EQ(finished, 1) << c.name;
        w.Step(10);
        EXPECT_EQ(finished, 1) << c.name;
    }
}

TEST(ValuePlayers, ANewPlayReplacesARunningOneAndSetAppliesAtOnce) {
    for (const PlayerCase& c : kPlayers) {
        engine::testing::HeadlessWorld w{{.fixedStep = 0.05f, .quietConsole = true}};
        Garment g = MakeGarment(w);
        w.Step();
        c.play(g, 0, 100, 1);
        w.Step(10);
        // The first play stands near 50 at this point, and the new one starts from its own 80
        // instead. Half a second later it is midway to 40, at 60, where the old play would have
        // reached 100.
        c.play(g, 80, 40, 1);  // downwards from 80, counted from now
        w.Step(10);
        EXPECT_NEAR(c.read(g), 60, 0.5f) << c.name;
        // This brings the second play to 1.5 s, past its one second, so the exact end value has
        // been applied and can be compared without a tolerance.
        w.Step(20);
        EXPECT_FLOAT_EQ(c.read(g), 40) << c.name;
    }
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    Garment g = MakeGarment(w);
    // Fetched before anything is set, so that the last check looks at the material the garment was
    // built with.
    std::shared_ptr<engine::Material> shared = g.renderer->sharedMaterial();
    g.blend->Set(0, 30);
    g.shader->Set("_Alpha", 0.25f);
    EXPECT_FLOAT_EQ(g.renderer->GetBlendShapeWeight(0), 30);
    EXPECT_FLOAT_EQ(g.renderer->material()->GetFloat("_Alpha"), 0.25f);
    // the renderer's own instance: the shared material is untouched
    EXPECT_NE(shared->GetFloat("_Alpha"), 0.25f);
}

}  // namespace
