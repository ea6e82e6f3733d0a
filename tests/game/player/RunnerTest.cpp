// The runner: what its construction adds to the level, the forward step per 0.02 s of game time,
// the per-frame sideways easing and the road clamp after it, the flags that refuse new targets, and
// the end presentation's alternation.
#include <gtest/gtest.h>

#include "../RunLevel.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/components/BlendShapePlay.h"
#include "game/components/ShaderValuePlay.h"
#include "game/player/GameEndPlay.h"
#include "game/player/Player.h"

namespace Huewave::PlayerCode {
namespace {

using engine::testing::HeadlessWorld;

// A level with one runner at a chosen frame time. Members are built in declaration order, world,
// then level, then player, and destroyed in reverse, so the runner never outlives the level it
// points into. The player stays empty until Build(), and Frame() needs it.
struct Course {
    explicit Course(float step) : world(HeadlessWorld::Options{step, true, true}), level(world) {}
    // Separate from the constructor because the runner takes its settings from the level's config:
    // a test changes speed, ease rate or road width first and builds afterwards.
    Player& Build() {
        player = std::make_shared<Player>();
        return *player;
    }
    // One frame of the world, then the runner's step with that frame's delta.
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            world.Step();
            player->OnUpdate();
        }
    }
    // Sideways movement is on the inner node's local x, while the forward step moves level.move;
    // reading both apart keeps the two motions from mixing.
    float X() const { return level.node->transform()->localPosition().x; }

    HeadlessWorld world;
    Huewave::testing::RunLevel level;
    std::shared_ptr<Player> player;
};

TEST(Runner, ConstructionMakesTheFirstSkinnedMeshDepthFirstAKinematicBodyWithValuePlayers) {
    Course run(1.0f / 60.0f);
    Player& p = run.Build();
    // An ASSERT, because everything after it is looked up on the garment's object.
    ASSERT_EQ(p.GetSkinnedMeshRenderer(), run.level.garment) << "depth-first, not the shallower decoy";
    engine::SceneObject* garment = run.level.garment->gameObject();
    EXPECT_EQ(p.GetBlendShapePlay(), garment->GetComponent<Component::BlendShapePlay>());
    EXPECT_NE(p.GetBlendShapePlay(), nullptr);
    EXPECT_NE(p.GetShaderValuePlay(), nullptr);
    EXPECT_NE(garment->GetComponent<engine::MeshCollider>(), nullptr);
    auto* body = garment->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Kinematic and without gravity, the body takes part in collisions while its position stays
    // with the transforms.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(p.m_Node_Move.get(), run.level.move->transform());
    EXPECT_EQ(p.m_Px_Splash.get(), run.level.splash);
    // A fresh runner stands still but would accept steering; DoStart() is what turns m_bEnable on.
    EXPECT_FALSE(p.m_bEnable);
    EXPECT_TRUE(p.m_bEnableX);
    EXPECT_EQ(p.GetKeepOnWall()->fRoadLeft, -4.0f);
    EXPECT_EQ(p.GetKeepOnWall()->fRoadRight, 4.0f);
    // Needs only the construction, not a started runner.
    p.PlayEffectSink();
    EXPECT_TRUE(run.level.splash->isPlaying());
    EXPECT_TRUE(run.level.splashChild->isPlaying()) << "with its child effects";
}

// The distance per frame is speed * step / 0.02. At 1/60 s and 0.3 that is 0.3 * 0.8333 = 0.25, at
// 1/30 s it is 0.5, so both cover the same ground per second. Six frames give 1.5 and 3.
TEST(Runner, ForwardStepIsPerTwoHundredthsOfASecondOfGameTime) {
    const struct {
        float step, speed, perFrame;
    } cases[] = {{1.0f / 60.0f, 0.3f, 0.25f}, {1.0f / 30.0f, 0.3f, 0.5f}, {1.0f / 60.0f, 0.6f, 0.5f}};
    for (const auto& c : cases) {
        Course run(c.step);
        run.level.config->playerSpeedForward = c.speed;
        run.Build().DoStart();
        run.Frame(6);
        const engine::Vector3 at = run.level.move->transform()->position();
        EXPECT_NEAR(at.z, 6 * c.perFrame, 1e-4f) << "step " << c.step;
        EXPECT_FLOAT_EQ(at.x, 0.0f);
        EXPECT_FLOAT_EQ(at.y, 0.0f);
    }
}

// Each frame covers tweenRate of the distance left. Towards 2 at 0.1: 0 + 0.2 = 0.2, then 0.2 +
// 0.18 = 0.38, then 0.38 + 0.162 = 0.542. The second case doubles the frame time and expects the
// same values, so scaling the easing by delta time would break it.
TEST(Runner, SidewaysEasingIsPerFrameWhateverTheFrameTime) {
    const struct {
        float step, tweenRate, target;
        std::vector<float> xs;
    } cases[] = {{1.0f / 60.0f, 0.1f, 2.0f, {0.2f, 0.38f, 0.542f}},
                 {1.0f / 30.0f, 0.1f, 2.0f, {0.2f, 0.38f, 0.542f}},
                 {1.0f / 60.0f, 0.5f, -2.0f, {-1.0f, -1.5f, -1.75f}}};
    for (const auto& c : cases) {
        Course run(c.step);
        run.level.config->tweenRate = c.tweenRate;
        Player& p = run.Build();
        p.DoStart();
        p.MoveToX(c.target);
        for (float x : c.xs) {
            // The position is checked after every frame, not only at the end, since a different
            // curve could still arrive at the same target.
            run.Frame();
            EXPECT_NEAR(run.X(), x, 1e-5f) << "step " << c.step << " rate " << c.tweenRate;
        }
    }
}

TEST(Runner, NewTargetsNeedBothFlagsButEasingGoesOnWithoutSteering) {
    const struct {
        bool enable, enableX;
        float expected;
    } cases[] = {{true, true, 3.0f}, {true, false, 0.0f}, {false, true, 0.0f}, {false, false, 0.0f}};
    for (const auto& c : cases) {
        // A new course for each case, so that a target accepted in one case cannot carry over into
        // the next.
        Course run(1.0f / 60.0f);
        Player& p = run.Build();
        p.SetEnable(c.enable);
        p.SetEnableX(c.enableX);
        p.MoveToX(3.0f);
        EXPECT_FLOAT_EQ(p.tar_x, c.expected) << c.enable << c.enableX;
    }
    Course run(1.0f / 60.0f);
    Player& p = run.Build();
    p.DoStart();
    // Set while both flags are on, because a target given after SetEnableX(false) would be
    // refused.
    p.MoveToX(2.0f);
    p.SetEnableX(false);
    run.Frame();
    EXPECT_NEAR(run.X(), 0.2f, 1e-5f) << "eases with steering off";
    p.MoveZero();
    EXPECT_NEAR(p.tar_x, 0.2f, 1e-5f) << "MoveZero targets where she is";
    p.SetEnable(false);
    run.Frame(3);
    EXPECT_NEAR(run.X(), 0.2f, 1e-5f) << "a stopped runner moves no way";
}

TEST(Runner, WithSteeringOffSheHoldsWhereATimelineMovedHer) {
    Course run(1.0f / 60.0f);
    Player& p = run.Build();
    p.DoStart();
    p.MoveToX(2.5f);
    // Thirty frames leave 0.9^30, about 4 %, of the way, so she stands near 2.39: clearly off
    // centre, yet still short of her target.
    run.Frame(30);
    ASSERT_GT(run.X(), 2.0f);
    // The first end trigger, then its centring clip over ten frames (written after the runner's
    // step, as timelines evaluate after the updates).
    p.MoveZero();
    p.SetEnableX(false);
    // Saved before the loop, since the clip's positions are fractions of the starting point and
    // X() changes with every write.
    const float from = run.X();
    for (int i = 1; i <= 10; ++i) {
        run.Frame();
        // A straight line from the start to the centre: a tenth less each frame, reaching 0 at i =
        // 10. Being written after the runner's step, it has the last word in the frame.
        run.level.node->transform()->SetLocalPosition({from * (1.0f - static_cast<float>(i) / 10.0f), 0, 0});
    }
    // Long enough to expose a pull-back: at a rate of 0.1, sixty frames of easing would return her
    // almost entirely to the old target.
    run.Frame(60);
    EXPECT_NEAR(run.X(), 0.0f, 1e-5f) << "no easing back to where the trigger froze the target";
    p.SetEnableX(true);
    p.MoveToX(1.0f);
    run.Frame();
    // One frame from 0 towards 1 at a rate of 0.1, so easing resumes from where the timeline left
    // her.
    EXPECT_NEAR(run.X(), 0.1f, 1e-5f) << "steering on again: she eases as before";
}

TEST(Runner, ClampRunsAfterTheEasingSoANarrowRoadHoldsHerAtTheBound) {
    Course run(1.0f / 60.0f);
    run.level.config->roadWidth = 2.5f;
    Player& p = run.Build();
    EXPECT_EQ(p.GetKeepOnWall()->fRoadRight, 2.5f) << "bounds from the level's road width";
    p.DoStart();
    // Narrows the bounds after construction, from 2.5 to 1, without touching the config.
    p.GetKeepOnWall()->SetRoadWidth(-1.0f, 1.0f);
    p.MoveToX(3.0f);
    float last = 0;
    for (int i = 0; i < 60; ++i) {
        run.Frame();
        // Exact, with no tolerance: towards 3 she eases over 0.3, 0.57 and 0.813, and the fourth
        // step would give 1.03. From then on each step goes to 1.2 and is cut back to 1 within the
        // same frame. Clamping before the easing would let 1.2 show here.
        EXPECT_LE(run.X(), 1.0f) << "frame " << i;
        // She must not swing back from the bound either: the position only rises or holds.
        EXPECT_GE(run.X(), last);
        last = run.X();
    }
    EXPECT_FLOAT_EQ(run.X(), 1.0f);
    EXPECT_FLOAT_EQ(p.tar_x, 3.0f) << "the target itself stays outside";
    p.MoveToX(-3.0f);
    run.Frame(60);
    EXPECT_FLOAT_EQ(run.X(), -1.0f);
    p.GetKeepOnWall()->SetEnable(false);
    run.Frame();
    // With the target still at -3, one step takes her from -1 to about -1.2.
    EXPECT_LT(run.X(), -1.0f) << "no clamp while switched off";
}

// The runner is built on an empty NodeStore, and each call that would use a node must do nothing
// instead of dereferencing null. Apart from the two getters, the check is that none of the calls
// crashes.
TEST(Runner, LevelWithoutItsRunnerNodesReportsAndStandsStill) {
    HeadlessWorld world(HeadlessWorld::Options{1.0f / 60.0f, true, true});
    Context* context = Context::GetInstance();
    context->NodeStore = std::make_shared<NodeStore>();  // nothing to find
    Player p;
    p.DoStart();
    p.MoveToX(1.0f);
    p.MoveZero();
    world.Step();
    p.OnUpdate();
    p.PlayEffectSink();
    EXPECT_EQ(p.GetAnimator(), nullptr);
    EXPECT_EQ(p.GetBlendShapePlay(), nullptr);
    // The context is process-wide and holds the empty NodeStore, so it is torn down here to keep
    // that store out of later tests.
    context->DoDestroy(0);
}

TEST(GameEndPlay, WinOrLoseAlternatesForTheProcess) {
    HeadlessWorld world(HeadlessWorld::Options{1.0f / 60.0f, true, true});
    Huewave::testing::RunLevel level(world);
    auto* end = world.Create("GameEndPlay")->AddComponent<GameEndPlay>();
    engine::SceneObject* winFx = world.Create("WinFx");
    engine::SceneObject* loseFx = world.Create("LoseFx");
    // Both effects start inactive, so an active one must have been switched on by WinOrLose().
    winFx->SetActive(false);
    loseFx->SetActive(false);
    end->arrWinFx = {winFx};
    end->arrLoseFx = {loseFx};
    end->szWinAnimPose = 4;
    end->szLoseAnimPose = 3;
    // Static, so earlier calls in the process may have left it either way; true makes the first
    // call show the win.
    GameEndPlay::s_bCount = true;
    const struct {
        int pose;
        bool win, lose;
    } expected[] = {{4, true, false}, {3, true, true}, {4, true, true}};
    // The calls share state, so the rows run in order. A call shows its own effects without hiding
    // the other side's, which is why both are active from the second row on.
    for (const auto& e : expected) {
        end->WinOrLose();
        EXPECT_EQ(level.girl->GetInteger("Pose"), e.pose);
        EXPECT_EQ(winFx->activeSelf(), e.win);
        EXPECT_EQ(loseFx->activeSelf(), e.lose);
    }
    // Each call flips the flag: from true, three calls give false, true, false.
    EXPECT_FALSE(GameEndPlay::s_bCount) << "the fourth call would show the loss";
}

}  // namespace
}  // namespace Huewave::PlayerCode
