// Level 1's road items end to end, headless on the offscreen GPU device: the level runs through its
// real frames and the tests watch the runner, the rise list and the garment's textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Device.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/NodeStore.h"
#include "game/driver/MainScript.h"
#include "game/player/Player.h"
#include "game/road/RoadItemDroplet.h"
#include "game/road/RoadItemSink.h"
#include "tests/game/brush/PaintRig.h"

namespace {

using namespace Huewave;
using Huewave::testing::Pixels;

// Every test starts on a freshly loaded Level_1 whose main script is already enabled, and then
// steps real frames. Positions are read from Node_Move, which carries the runner along z, while
// sideways movement is on Node_Player.
class RoadItemsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so tests may use the painter and the
    // player without checking them. The level gets 300 frames, 5 s, to become enabled.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(engine::testing::HeadlessWorld::EnsureDevice(64, 64, &error)) << error;
        ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
        ASSERT_TRUE(w.StepUntil([&] { return ctx()->MainScript && ctx()->MainScript->IsEnable(); }, 300));
    }
    // The context is reached through a static accessor and is not a member, so it has to be torn
    // down by hand. This runs while `w` still exists, since fixture members are destroyed after
    // TearDown.
    void TearDown() override { Context::GetInstance()->DoDestroy(0); }

    Context* ctx() { return Context::GetInstance(); }
    engine::Transform* Move() { return ctx()->NodeStore->Node_Move->transform(); }
    BrushCode::BrushDraw& Painter() { return *ctx()->BrushDraw; }
    BrushCode::BrushRiseList& Rise() { return *ctx()->BrushRiseList; }
    // Records a plain failure and returns null, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers that go on to use the item assert on it themselves.
    static engine::Transform* Item(const char* name) {
        engine::SceneObject* o = engine::SceneObject::Find(name);
        EXPECT_TRUE(o) << name;
        return o ? o->transform() : nullptr;
    }
    // Stains added to the ring since `tail`: how far its free record moved on.
    int AddedSince(const BrushCode::BrushRiseList::BrushRise* tail) {
        // Follows the links from the old free record to the current one. The count holds only
        // while fewer stains are added than the ring has records, as a full lap would read as 0,
        // so take a new tail often.
        int n = 0;
        for (const auto* r = tail; r != Rise().m_tail; r = r->m_next)
            ++n;
        return n;
    }
    // Copies of the spray template playing below a dropper, where its ray met the garment.
    static int SpraysUnder(const engine::Transform* item) {
        // A spray is matched by its name prefix and by lying within 0.1 units of the item in x and
        // z, at a lower height. That keeps sprays of other droppers out of the count.
        int n = 0;
        for (engine::ParticleSystem* fx : engine::FindObjectsOfType<engine::ParticleSystem>()) {
            const engine::Vector3 at = fx->transform()->position();
            if (fx->gameObject()->name().rfind("Fx_Spray", 0) == 0 &&
                std::abs(at.x - item->position().x) < 0.1f && std::abs(at.z - item->position().z) < 0.1f &&
                at.y < item->position().y)
                ++n;
        }
        return n;
    }
    // Stops on the first frame at or beyond z, so it can overshoot by up to one frame's travel,
    // and it returns at once if z is already behind the runner. The ASSERT leaves only this
    // helper; the calling test carries on.
    void RunUntilZ(float z) {
        ASSERT_TRUE(w.StepUntil([&] { return Move()->position().z >= z; }, 3000)) << "never reached z " << z;
    }

    // No default scene is made because SetUp loads the level, and a device is requested because
    // the tests read pixels back from the painter's textures.
    engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false, .device = true}};
};

TEST_F(RoadItemsTest, DroppersStainTheGarmentUnderThemOncePerTestAtTheirPace) {
    // The bounds allow one stain either way over the 60 held frames: 59 to 61 means about one per
    // frame, 29 to 31 about one every second frame.
    struct Dropper {
        const char* name;
        float x;                    // where the runner is steered to pass under it
        int minStains, maxStains;   // in one second held under it
        std::array<int, 3> colour;  // dominant channel of the stain, as 0/1
    } droppers[] = {{"Dropper_Red", 0.0f, 59, 61, {1, 0, 0}}, {"Dropper_Blue", -1.2f, 29, 31, {0, 0, 1}}};
    // The droppers must be listed in the order the runner meets them, since RunUntilZ does not
    // wait for a z already passed.
    for (const Dropper& d : droppers) {
        engine::Transform* item = Item(d.name);
        ASSERT_TRUE(item);
        // Steering starts before the approach, so the runner has at least the 6.5 units between 8
        // and 1.5 short of the dropper to get to its x.
        ctx()->player->tar_x = d.x;
        RunUntilZ(item->position().z - 8);
        const auto* tail = Rise().m_tail;
        RunUntilZ(item->position().z - 1.5f);
        EXPECT_EQ(AddedSince(tail), 0) << d.name << ": nothing before the garment is under it";
        RunUntilZ(item->position().z + 0.6f);  // the garment's middle under the dropper
        // Only the runner stops; the dropper keeps testing and staining, so the count depends on
        // its pace and not on the time spent passing under it.
        ctx()->player->m_bEnable = false;      // hold it there for a second
        std::vector<float> addedAt;
        for (int frame = 0; frame < 60; ++frame) {
            // Taking the tail anew each frame dates every stain to its frame and keeps the walk
            // round the ring short.
            tail = Rise().m_tail;
            w.Step();
            // Two stains in one frame are stored with the same time, so the pace check below sees
            // a gap of 0 between them.
            for (int i = AddedSince(tail); i > 0; --i)
                addedAt.push_back(engine::Time::time());
        }
        ctx()->player->m_bEnable = true;
        // After one second the sprays must all still be there, at least one for each expected
        // stain. No frame runs between releasing the runner and these checks, so they see the held
        // state.
        const int sprays = SpraysUnder(item);
        EXPECT_GE(sprays, d.minStains) << d.name;
        EXPECT_GE(static_cast<int>(addedAt.size()), d.minStains) << d.name;
        EXPECT_LE(static_cast<int>(addedAt.size()), d.maxStains) << d.name;
        EXPECT_LE(Rise().Count(), 60);
        const float delay = item->gameObject()->GetComponent<RoadItemCode::RoadItemDroplet>()->m_BrushDelay;
        // The first stain has no predecessor, so gaps are checked from the second on. The 1e-3
        // absorbs rounding in the accumulated float time.
        for (size_t i = 1; i < addedAt.size(); ++i)
            EXPECT_GE(addedAt[i] - addedAt[i - 1], delay - 1e-3f) << d.name;
        // The newest stain is still growing; its spot in the paint layer carries the dye.
        const BrushCode::BrushRiseList::BrushRise* newest = Rise().m_header;
        // Walks from the oldest record to the last one before the free tail. With records A, B, C
        // and then the tail, `newest` goes from A to B to C and the loop ends because C links to
        // the tail.
        for (const auto* r = Rise().m_header; r->m_next != Rise().m_tail; r = r->m_next)
            newest = r->m_next;
        const auto px = Pixels(*Painter().m_rtPaint).Uv(newest->m_vec2.x, newest->m_vec2.y);
        // Turns the 0/1 flags into a channel index: {1, 0, 0} gives 0 and {0, 0, 1} gives 2.
        const size_t c = d.colour[0] ? 0 : d.colour[1] ? 1 : 2;
        for (size_t o = 0; o < 3; ++o) {
            if (o == c) continue;
            // The dye's channel must lead each of the other two by more than 60, so a grey or
            // mixed stain fails even if it is bright.
            EXPECT_GT(px[c], px[o] + 60) << d.name;
        }
        EXPECT_GT(px[3], 200) << d.name;
        RunUntilZ(item->position().z + 4);
    }
    ctx()->player->tar_x = 0;
    w.Step(180);  // three seconds on, the last sprays are gone
    EXPECT_EQ(SpraysUnder(Item("Dropper_Blue")), 0);
}

TEST_F(RoadItemsTest, ThePrintStationHoldsTheRunnerHalfASecondAndStampsOnce) {
    engine::Transform* station = Item("Station_Star");
    ASSERT_TRUE(station);
    RunUntilZ(station->position().z - 5);
    ASSERT_EQ(Painter().m_nDecalsConfirmed, 0);
    // The count is tested after every frame, so the wait ends on the frame the stamp lands, and
    // the hold below is timed from there.
    ASSERT_TRUE(w.StepUntil([&] { return Painter().m_nDecalsConfirmed == 1; }, 120));
    // With its collider off the station cannot be entered again; the count is checked once more 20
    // units further on.
    EXPECT_FALSE(station->gameObject()->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(station->GetChild(0)->gameObject()->GetComponent<engine::Animator>()->IsInState("Play"));
    const float stoppedAt = Move()->position().z;
    const float t0 = engine::Time::time();
    ASSERT_TRUE(w.StepUntil([&] { return Move()->position().z > stoppedAt; }, 120));
    // The hold may be off by one and a half frames, 0.025 s, because both its start and its end
    // are only seen at frame boundaries.
    EXPECT_NEAR(engine::Time::time() - t0, 0.5f, 1.5f / 60.0f);

    // Pink shows as high red and blue with low green, so the green bound is what tells the star
    // from a white garment.
    const auto centre = Pixels(*Painter().m_rtRender).Uv(0.5f, 0.5f);
    EXPECT_GT(centre[0], 200);
    EXPECT_LT(centre[1], 120) << "the star's pink is in the base";
    EXPECT_GT(centre[2], 120);
    RunUntilZ(station->position().z + 20);
    EXPECT_EQ(Painter().m_nDecalsConfirmed, 1);
}

TEST_F(RoadItemsTest, TheDyeBathGoesDownAlongAndUpToItsEndAndWashes) {
    engine::Transform* bath = Item("Bath");
    ASSERT_TRUE(bath);
    auto* sink = bath->gameObject()->GetComponent<RoadItemCode::RoadItemSink>();
    const engine::Vector3 ruler = bath->Find("Node_Ruler")->position();
    RunUntilZ(bath->position().z - 8);
    // The alpha of a corner is taken before the bath, because the wash is judged by how much it
    // rises there and not by a fixed value.
    const int corner = Pixels(*Painter().m_rtPaint).Uv(0.02f, 0.98f)[3];
    ASSERT_TRUE(w.StepUntil([&] { return sink->m_nState == RoadItemCode::RoadItemSink::GoingDown; }, 120));
    EXPECT_EQ(Rise().Count(), 0) << "growing stains stop at the bath";
    EXPECT_FALSE(ctx()->player->m_bEnable);
    const engine::Vector3 entry = sink->m_vec3Init;
    // Indexed by the sink's state: 1 is the way down, 2 the stretch along the bottom and 3 the way
    // up. Entry 0 would be Idle and stays unused.
    struct Phase {
        int frames = 0;
        float zFrom = 0, zTo = 0;
    } phases[4];
    float lowest = entry.y;
    int lastState = 1;
    phases[1].zFrom = entry.z;
    while (sink->m_nState != RoadItemCode::RoadItemSink::Idle) {
        w.Step();
        const float z = Move()->position().z;
        lowest = std::min(lowest, Move()->position().y);
        // On a change of state the same z closes the old phase and opens the next, so no distance
        // is lost between them. Idle opens no phase, as it means the bath is over.
        if (sink->m_nState != lastState) {
            phases[lastState].zTo = z;
            if (sink->m_nState != RoadItemCode::RoadItemSink::Idle) phases[sink->m_nState].zFrom = z;
            lastState = sink->m_nState;
        }
        // A frame counts towards the state it ends in, so each phase length can be about a frame
        // off; the checks below allow 1.5 frames.
        if (sink->m_nState != RoadItemCode::RoadItemSink::Idle) ++phases[sink->m_nState].frames;
        // Fails the test instead of stepping on forever if the runner stays along the bottom for
        // 600 frames, 10 s.
        ASSERT_LT(phases[2].frames, 600);
    }
    phases[3].zTo = Move()->position().z;
    const float fps = 60;
    EXPECT_FLOAT_EQ(sink->m_fBottom, ruler.y);
    EXPECT_LE(lowest, ruler.y);
    // 0.1 * 50 is the sinking speed of 5 units per second, so one frame is about 0.083 units. The
    // descent may pass the bottom by that much within its last step.
    EXPECT_GT(lowest, ruler.y - 0.1f * 50 / fps) << "at most one step below the bottom";
    // One unit down at 5 units per second, 15 forward per second: about 0.2 s and 3 units each way.
    EXPECT_NEAR(phases[1].frames / fps, 0.2f, 1.5f / fps);
    EXPECT_NEAR(phases[3].frames / fps, 0.2f, 1.5f / fps);
    EXPECT_NEAR(phases[1].zTo - entry.z, 3.0f, 0.3f);
    // The rise starts as far before the bath's end as the descent took: if going down used 3
    // units, coming up begins 3 units short of the ruler.
    EXPECT_NEAR(sink->m_fUpZ, ruler.z - (phases[1].zTo - entry.z), 0.01f);
    // 0.26 is one frame's travel, 15 / 60 = 0.25, plus rounding. The next check adds that the rise
    // never ends beyond the ruler.
    EXPECT_NEAR(phases[3].zTo, ruler.z, 0.26f) << "the way up ends at the bath's end";
    EXPECT_LE(phases[3].zTo, ruler.z);
    EXPECT_FLOAT_EQ(Move()->position().y, entry.y);
    EXPECT_TRUE(ctx()->player->m_bEnable);
    EXPECT_GT(Pixels(*Painter().m_rtPaint).Uv(0.02f, 0.98f)[3], corner + 40) << "the wash built up";
    w.Step(10);
    EXPECT_GT(Move()->position().z, ruler.z) << "the runner runs on";
}

TEST_F(RoadItemsTest, TheNarrowStretchClampsTheRunnerToItsWidthAndLeavingRestoresTheRoad) {
    engine::Transform* narrow = Item("Narrow");
    ASSERT_TRUE(narrow);
    // The expected limits are worked out from the shipped item itself, centre plus and minus half
    // its x scale, so moving or resizing it in the level does not break the test.
    const float x = narrow->position().x, h = narrow->localScale().x * 0.5f;
    PlayerCode::KeepOnWall* clamp = ctx()->player->GetKeepOnWall();
    // Two units short of its centre the runner is already inside the stretch, so the limits are
    // compared without running another frame.
    RunUntilZ(narrow->position().z - 2);
    // -3 lies beyond the narrow limit but within the road's -4. The same target therefore pins the
    // runner to the edge now and pulls it further left after the exit.
    ctx()->player->tar_x = -3;  // a finger pulling hard left
    EXPECT_FLOAT_EQ(clamp->fRoadLeft, x - h);
    EXPECT_FLOAT_EQ(clamp->fRoadRight, x + h);
    w.Step(10);
    EXPECT_FLOAT_EQ(ctx()->NodeStore->Node_Player->transform()->localPosition().x, x - h);
    RunUntilZ(narrow->position().z + 8);
    EXPECT_FLOAT_EQ(clamp->fRoadLeft, -4);
    EXPECT_FLOAT_EQ(clamp->fRoadRight, 4);
    w.Step(20);
    // The target is still -3, so with the road's limits back the runner drifts on past the old
    // edge; 20 frames are enough for more than half a unit.
    EXPECT_LT(ctx()->NodeStore->Node_Player->transform()->localPosition().x, x - h - 0.5f);
    ctx()->player->tar_x = 0;
}

// What a player sees hanging over the road is what lands on the garment: every shipped dropper's dye
// wears its table colour once the level has started (pink as an 8-bit target shows it).
TEST_F(RoadItemsTest, EveryShippedDroppersVisibleDyeIsTheColourItPaints) {
    for (const char* level : {"Level_1", "Level_2", "Level_3", "Level_4", "Level_5"}) {
        ASSERT_NE(engine::SceneManager::LoadScene(level), nullptr);
        // Ten frames, about 0.17 s, outlast the 0.1 s droppers stay idle after starting, so all of
        // them must be initialised wherever they hang in the level.
        w.Step(10);
        const std::vector<RoadItemCode::RoadItemDroplet*> droppers =
            engine::FindObjectsOfType<RoadItemCode::RoadItemDroplet>();
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(droppers.empty()) << level;
        for (const RoadItemCode::RoadItemDroplet* d : droppers) {
            const std::string what = std::string(level) + "/" + d->gameObject()->name();
            ASSERT_TRUE(d->m_bInit) << what;
            engine::Transform* dye = d->transform()->Find("Dye");
            ASSERT_TRUE(dye) << what;
            engine::Renderer* shown = dye->gameObject()->GetComponent<engine::Renderer>();
            ASSERT_TRUE(shown) << what;
            const engine::Color paints = ctx()->DataConfig->brushColor[static_cast<size_t>(d->m_BrushColor)];
            using engine::Mathf::Clamp01;
            // Table colours may go beyond 1, as pink's 255 does, so red, green and blue are
            // clamped before comparing. Alpha is compared as it stands.
            EXPECT_EQ(shown->material()->GetColor("_Color"),
                      engine::Color(Clamp01(paints.r), Clamp01(paints.g), Clamp01(paints.b), paints.a))
                << what;
        }
    }
}

// Counts the live device objects over three rounds of playing and leaving the level. Anything kept
// per round would add up: one lost target each time would put the third count 2 above the first.
TEST_F(RoadItemsTest, LevelsFreeTheirTargetsAndMaterialCopiesWhenTheirSceneGoes) {
    std::vector<long> during, after;
    for (int level = 0; level < 3; ++level) {
        // The first round uses the level SetUp loaded; only later rounds load it again.
        if (level > 0) {
            ASSERT_NE(engine::SceneManager::LoadScene("Level_1"), nullptr);
            ASSERT_TRUE(w.StepUntil([&] { return ctx()->MainScript && ctx()->MainScript->IsEnable(); }, 300));
        }
        RunUntilZ(60);  // past the second painting step and the print station
        during.push_back(engine::render::Device::LiveObjectCount());
        // Loading another scene makes the level go, and the count is taken two frames later, not
        // straight after the load.
        ASSERT_NE(engine::SceneManager::LoadScene("GameLoading"), nullptr);
        w.Step(2);
        after.push_back(engine::render::Device::LiveObjectCount());
        EXPECT_FALSE(ctx()->BrushDraw->m_rtPaint) << "the painter let go of its paint layer";
    }
    EXPECT_EQ(during[2], during[0]);
    EXPECT_EQ(after[2], after[0]);
    EXPECT_EQ(after[1], after[0]);
    // Guards the equalities above: if leaving the level freed nothing, equal counts alone would
    // not show it.
    EXPECT_LT(after[0], during[0]);
}

}  // namespace
