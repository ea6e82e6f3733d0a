/*
 * Drives virtual cameras and the brain through a headless world and checks which camera is live
 * and where the main camera stands. The CameraRig fixture builds both kinds of object, and each
 * test then advances the world by counted frames. Positions are read from the object that carries
 * the CameraBrain, so selection, blending, following and timeline activation are seen through
 * their result there.
 */
#include <gtest/gtest.h>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/timeline/TimelinePlayer.h"

namespace engine {
namespace {

class CameraRig : public ::testing::Test {
protected:
    // The position is set after parenting, so pos is a world position whatever the parent's pose.
    VirtualCamera* Vcam(const char* name, Vector3 pos, int priority, SceneObject* parent = nullptr) {
        SceneObject* o = world.Create(name);
        if (parent) o->transform()->SetParent(parent->transform(), false);
        o->transform()->SetPosition(pos);
        auto* v = o->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        return v;
    }
    // Sets mainCam, which MainPos() dereferences without a check. A test that doesn't call this
    // has to set mainCam itself before reading the position.
    CameraBrain* Brain(CameraBlendStyle style, float blend) {
        mainCam = world.Create("Main Camera");
        auto* b = mainCam->AddComponent<CameraBrain>();
        b->SetBlendStyle(style);
        b->SetDefaultBlend(blend);
        return b;
    }
    Vector3 MainPos() const { return mainCam->transform()->position(); }

    // Each step is 1/60 s, and the frame counts in the tests rest on that: 15 steps are a quarter
    // of a second.
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    SceneObject* mainCam = nullptr;
};

TEST_F(CameraRig, HighestPriorityIsLiveAndTiesGoToTheOneSwitchedOnLast) {
    VirtualCamera* a = Vcam("A", {0, 0, 0}, 10);
    VirtualCamera* b = Vcam("B", {1, 0, 0}, 10);
    VirtualCamera* c = Vcam("C", {2, 0, 0}, 5);
    // The steps build on each other: each one acts on the state its predecessors left, so they
    // can't be reordered or run alone.
    struct Step {
        std::function<void()> act;
        VirtualCamera* live;
    } steps[] = {
        {[] {}, b},
        {[&] {
             // Switching A off and on makes it the latest one enabled, which puts it ahead of B at
             // the same priority of 10.
             a->SetEnabled(false);
             a->SetEnabled(true);
         },
         a},
        {[&] { a->gameObject()->SetActive(false); }, b},
        {[&] { b->SetPriority(1); }, c},
        {[&] {
             // Destroy takes effect at the end of a frame, so a step has to pass before C is gone.
             // With A's object inactive, B is then the one left, even at priority 1.
             Destroy(c->gameObject());
             world.Step();
         },
         b},
        {[&] { b->SetEnabled(false); }, nullptr},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(VirtualCamera::Live(), steps[i].live) << "step " << i;
    }
}

struct BlendCase {
    CameraBlendStyle style;
    float quarterX, halfwayX;  // where the brain stands into a 1 s blend from x 0 to x 10
};

class CameraBlend : public CameraRig, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(CameraBlend, BrainCutsToTheFirstCameraThenBlendsOnEachChange) {
    const BlendCase c = GetParam();
    VirtualCamera* wide = Vcam("Wide", {0, 5, -10}, 10);
    CameraBrain* brain = Brain(c.style, 1.0f);
    world.Step();
    EXPECT_EQ(brain->activeVirtualCamera(), wide);
    EXPECT_FALSE(brain->IsBlending());  // the first camera is a cut
    EXPECT_NEAR(MainPos().z, -10, 1e-5f);
    Vcam("Close", {10, 5, -10}, 20);
    // For a cut there is no blend to begin, so x is 10 after this very step.
    world.Step();  // the blend begins where the brain stands
    EXPECT_NEAR(MainPos().x, c.style == CameraBlendStyle::Cut ? 10 : 0, 1e-4f);
    world.Step(15);
    EXPECT_NEAR(MainPos().x, c.quarterX, 1e-3f);
    world.Step(15);
    EXPECT_NEAR(MainPos().x, c.halfwayX, 1e-3f);
    // With this the blend has had 60 frames, its full second.
    world.Step(30);
    EXPECT_NEAR(MainPos().x, 10, 1e-4f);
    EXPECT_FALSE(brain->IsBlending());
}

// EaseInOut follows 3t² - 2t³: at a quarter of the time that is 0.1875 - 0.03125 = 0.15625, so x
// is 1.5625 of 10. At half time it gives 0.5, the same as the linear blend.
INSTANTIATE_TEST_SUITE_P(Styles, CameraBlend,
                         ::testing::Values(BlendCase{CameraBlendStyle::Linear, 2.5f, 5.0f},
                                           BlendCase{CameraBlendStyle::EaseInOut, 1.5625f, 5.0f},
                                           BlendCase{CameraBlendStyle::Cut, 10.0f, 10.0f}));

TEST_F(CameraRig, VirtualCameraFollowsItsTargetWithAnOffsetAndLooksAtItsAim) {
    SceneObject* runner = world.Create("Runner");
    VirtualCamera* v = Vcam("Chase", {0, 0, 0}, 10);
    v->SetFollow(runner->transform());
    v->SetFollowOffset({0, 3, -6});
    v->SetLookAt(runner->transform());
    v->SetFieldOfView(40);
    SceneObject* camObj = world.Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    camObj->AddComponent<CameraBrain>();
    mainCam = camObj;
    // Target plus offset gives (1, 3, 14), and the way from there back to the runner is (0, -3,
    // 6), the direction checked below.
    runner->transform()->SetPosition({1, 0, 20});
    world.Step();
    EXPECT_NEAR(MainPos().x, 1, 1e-5f);
    EXPECT_NEAR(MainPos().y, 3, 1e-5f);
    EXPECT_NEAR(MainPos().z, 14, 1e-5f);
    const Vector3 forward = camObj->transform()->forward();
    const Vector3 toRunner = glm::normalize(Vector3(0, -3, 6));
    // Both vectors have unit length, so a dot product of 1 means they point the same way.
    EXPECT_NEAR(glm::dot(forward, toRunner), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(cam->fieldOfView(), 40);
    runner->transform()->SetPosition({1, 0, 35});
    // One step covers the whole move, 35 - 6 = 29: the follow doesn't lag behind its target.
    world.Step();
    EXPECT_NEAR(MainPos().z, 29, 1e-5f);
}

TEST_F(CameraRig, ActivationTrackSwitchesVirtualCamerasAndTheBrainBlends) {
    SceneObject* group = world.Create("Node_CamGroup");
    Vcam("Wide", {0, 0, 0}, 10, group);
    VirtualCamera* close = Vcam("Close", {4, 0, 0}, 20, group);
    // Close has the higher priority and would be live from the first frame if its object were left
    // active.
    close->gameObject()->SetActive(false);
    Brain(CameraBlendStyle::Linear, 0.5f);
    SceneObject* director = world.Create("TimelinePlayer");
    auto* player = director->AddComponent<TimelinePlayer>();
    std::vector<AssetError> errors;
    // The binding is a path from the root object down, so it depends on Close being a child of
    // Node_CamGroup.
    player->Play(TimelineAsset::FromJson(Json::parse(R"({"duration": 3, "tracks": [
        {"type": "activation", "name": "Close up", "binding": "Node_CamGroup/Close",
         "clips": [{"start": 1, "duration": 1}]}]})"),
                                         "cams.timeline.json", errors));
    ASSERT_TRUE(errors.empty());
    world.Step(60);  // up to 0.983 s: the wide camera
    EXPECT_NEAR(MainPos().x, 0, 1e-5f);
    world.Step();  // 1 s: the close-up goes live, the blend starts
    // 0.25 s into a blend of 0.5 s, so x is halfway from 0 to 4.
    world.Step(15);
    EXPECT_NEAR(MainPos().x, 2, 1e-3f);
    world.Step(45);  // 2 s: the close-up is switched off again; back towards the wide one
    // Another 0.5 s completes the blend back to x 0.
    world.Step(30);
    EXPECT_NEAR(MainPos().x, 0, 1e-3f);
}

}  // namespace
}  // namespace engine
