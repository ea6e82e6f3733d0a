// Road items alone on the small run rig: what each hook does with its authored values, including the
// cases the level does not reach (colour table entries, a bath too short for its way down).
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/brush/BrushRiseList.h"
#include "game/player/Player.h"
#include "game/road/RoadItemBlank.h"
#include "game/road/RoadItemDroplet.h"
#include "game/road/RoadItemSink.h"
#include "tests/game/RunLevel.h"

namespace {

using namespace Huewave;
using namespace Huewave::RoadItemCode;

// Tests call the trigger hooks directly with `other` standing in as the thing that entered, so no
// real overlap is needed. The context gets only a player and a rise list on top of what the rig
// sets up. `w` is declared before `rig` because the rig is built on it, and is therefore destroyed
// after it.
class RoadItemPartsTest : public ::testing::Test {
protected:
    RoadItemPartsTest() {
        rig.context->player = std::make_shared<PlayerCode::Player>();
        rig.context->BrushRiseList = std::make_shared<BrushCode::BrushRiseList>();
        rig.context->BrushRiseList->Initial();
        other = w.Create("Other")->AddComponent<engine::BoxCollider>();
    }
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    Huewave::testing::RunLevel rig{w};
    engine::BoxCollider* other;
};

TEST_F(RoadItemPartsTest, ADropperTakesItsColourFromTheLevelsTableWhenItStartsAndShowsIt) {
    // Entry 6 is overwritten so that the black case below can only pass if the dropper reads the
    // level's table and not a built-in colour.
    rig.config->brushColor[6] = {0.1f, 0.1f, 0.1f, 1};
    // Every dropper's dye shares one material whose own colour is none of theirs.
    const engine::Color authored{0.3f, 0.6f, 0.9f, 1};
    auto shared = std::make_shared<engine::Material>(engine::Shader::Fallback());
    shared->SetColor("_Color", authored);
    struct Case {
        BrushCode::BrushColor index;
        engine::Color paints, shows;
    } cases[] = {
        {BrushCode::BrushColor::red, rig.config->brushColor[0], rig.config->brushColor[0]},
        {BrushCode::BrushColor::black, {0.1f, 0.1f, 0.1f, 1}, {0.1f, 0.1f, 0.1f, 1}},
        {BrushCode::BrushColor::pink, {255, 0, 255, 1}, {1, 0, 1, 1}},          // as an 8-bit target shows it
        {static_cast<BrushCode::BrushColor>(12), {1, 1, 1, 1}, {1, 1, 1, 1}}};  // beyond the table
    for (const Case& c : cases) {
        auto* d = w.Create("Dropper")->AddComponent<RoadItemDroplet>();
        d->transform()->SetPosition({0, 3, 10});
        // The index is in place before the first step, because start-up picks the colour from it.
        d->m_BrushColor = c.index;
        engine::SceneObject* dye = w.Create("Dye");
        dye->transform()->SetParent(d->transform(), false);
        auto* shown = dye->AddComponent<engine::MeshRenderer>();
        shown->SetSharedMaterial(shared);
        w.Step();
        EXPECT_FALSE(d->m_bInit) << "idle until 0.1 s after it starts";
        // Eight frames in all, about 0.13 s at 60 frames a second, which is just past the 0.1 s
        // wait.
        w.Step(7);
        ASSERT_TRUE(d->m_bInit);
        EXPECT_EQ(d->m_color, c.paints) << static_cast<int>(c.index);
        EXPECT_EQ(shown->material()->GetColor("_Color"), c.shows) << static_cast<int>(c.index);
        // The ray ends 20 units straight below the dropper: y 3 - 20 = -17, with x and z
        // unchanged.
        EXPECT_EQ(d->m_vec3RayEnd, engine::Vector3(0, -17, 10));
    }
    EXPECT_EQ(shared->GetColor("_Color"), authored) << "each dye takes its colour on its own copy";
}

TEST_F(RoadItemPartsTest, ANarrowStretchOneRightTwoWideAllowsZeroToTwoUntilLeft) {
    engine::SceneObject* o = w.Create("Narrow");
    o->transform()->SetPosition({1, 1, 20});
    // The limits come from centre and width: x 1 with half of scale 2 gives 1 - 1 = 0 on the left
    // and 1 + 1 = 2 on the right.
    o->transform()->SetLocalScale({2, 1, 1});
    auto* narrow = o->AddComponent<RoadItemBlank>();
    PlayerCode::KeepOnWall* clamp = rig.context->player->GetKeepOnWall();
    narrow->OnTriggerEnter(*other);
    EXPECT_FLOAT_EQ(clamp->fRoadLeft, 0);
    EXPECT_FLOAT_EQ(clamp->fRoadRight, 2);
    narrow->OnTriggerExit(*other);
    // Leaving sets both sides back to the configured road width.
    EXPECT_FLOAT_EQ(clamp->fRoadLeft, -rig.config->roadWidth);
    EXPECT_FLOAT_EQ(clamp->fRoadRight, rig.config->roadWidth);
}

TEST_F(RoadItemPartsTest, ABathEndingBeforeTheWayDownIsOverRisesInPlaceAtItsEnd) {
    engine::SceneObject* o = w.Create("Bath");
    o->transform()->SetPosition({0, 1, 10});
    auto* sink = o->AddComponent<RoadItemSink>();
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    engine::SceneObject* ruler = w.Create("Node_Ruler");
    ruler->transform()->SetParent(o->transform(), false);
    ruler->transform()->SetLocalPosition({0, -2, 2});  // world (0, -1, 12): 2 units on, 1 down
    // The runner starts level with the bath at height 0. At 15 units forward and 5 down per
    // second, going 1 down would take 3 units, but the ruler leaves only 2, so the end is reached
    // first.
    rig.move->transform()->SetPosition({0, 0, 10});
    w.Step();
    sink->OnTriggerEnter(*other);
    EXPECT_FALSE(o->GetComponent<engine::BoxCollider>()->enabled()) << "one dunk per bath";
    EXPECT_FALSE(rig.context->player->m_bEnable);
    // -1 marks "not rising yet"; it cannot be mistaken for a real value because the runner starts
    // at z 10 and moves forward.
    float maxZ = 0, upZ = -1;
    int frames = 0;
    // The cap of 200 frames ends the loop even if the sink never gets back to Idle; the height and
    // enable checks below then judge where it stopped.
    while (sink->m_nState != RoadItemSink::Idle && frames++ < 200) {
        w.Step();
        const float z = rig.move->transform()->position().z;
        maxZ = std::max(maxZ, z);
        // The z of the first rising frame is kept, and later rising frames must match it.
        if (sink->m_nState == RoadItemSink::ComingUp && upZ < 0) upZ = z;
        if (sink->m_nState == RoadItemSink::ComingUp) {
            EXPECT_FLOAT_EQ(z, upZ) << "rises in place";
        }
    }
    EXPECT_LE(maxZ, 12.0f) << "never past the bath's end";
    // One frame covers 15 / 60 = 0.25 units, so the run may stop at most one step short of 12; the
    // extra 0.01 is for rounding.
    EXPECT_GT(upZ, 12.0f - 0.26f);
    EXPECT_FLOAT_EQ(rig.move->transform()->position().y, 0);
    EXPECT_TRUE(rig.context->player->m_bEnable);
}

}  // namespace
