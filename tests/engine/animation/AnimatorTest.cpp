/*
 * Drives an Animator through a small controller written as JSON and checks the transforms it
 * moves. The fixture parses the text, hangs the controller on a Figure/Body/Arm hierarchy and adds
 * a component that records event calls. The tests then set a parameter, step the headless world in
 * frames of 1/60 s and read the state name, arm angle and root position. Parameters take effect on
 * a later Step, whereas Play acts at once. The last test skips the fixture and loads a controller
 * asset through the component's reflected field.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// A figure with an arm: "Pose" 4 raises the arm and lifts the figure, 3 lays it down (arm at rest),
// trigger "Wave" plays a keyed wave with an event, after which it returns to "Run".
const char* kFigure = R"({
  "parameters": [{"name": "Pose", "type": "int"}, {"name": "Wave", "type": "trigger"},
                 {"name": "Speed", "type": "float", "default": 1}],
  "states": [
    {"name": "Run", "pose": {"Body/Arm": {"rotation": [0, 0, 0]}}},
    {"name": "Victory", "pose": {"": {"position": [0, 0.2, 0]}, "Body/Arm": {"rotation": [0, 0, 150]}}},
    {"name": "Die", "pose": {"": {"rotation": [-90, 0, 0]}}},
    {"name": "Wave", "keys": [{"time": 0, "pose": {"Body/Arm": {"rotation": [0, 0, 0]}}},
                              {"time": 0.5, "pose": {"Body/Arm": {"rotation": [0, 0, 90]}}}],
     "events": [{"time": 0.25, "method": "OnStep", "int": 7}]},
    {"name": "Slow", "pose": {"": {"position": [0, 1, 0]}}}
  ],
  "transitions": [
    {"from": "Any", "to": "Victory", "conditions": [{"parameter": "Pose", "mode": "Equals", "value": 4}]},
    {"from": "Any", "to": "Die", "conditions": [{"parameter": "Pose", "mode": "Equals", "value": 3}]},
    {"from": "Victory", "to": "Run", "conditions": [{"parameter": "Pose", "mode": "Equals", "value": 0}]},
    {"from": "Die", "to": "Run", "conditions": [{"parameter": "Pose", "mode": "Equals", "value": 0}]},
    {"from": "Run", "to": "Wave", "conditions": [{"parameter": "Wave"}]},
    {"from": "Wave", "to": "Run", "exitTime": 1},
    {"from": "Any", "to": "Slow", "duration": 0.5, "conditions": [{"parameter": "Speed", "mode": "Less", "value": 0.5}]}
  ]})";

class StepCounter : public Behaviour {
public:
    // Keeps the argument of each call in order, so one vector shows both how often the event came
    // and what it carried.
    std::vector<int> steps;
    void OnStep(int n) { steps.push_back(n); }
    // The controller names its event method as text; registering the method under "OnStep" gives
    // that text something to match.
    void Reflect(FieldVisitor& v) override { v.Method("OnStep", &StepCounter::OnStep); }
};

class AnimatorFixture : public ::testing::Test {
protected:
    // The hierarchy gives the path "Body/Arm" its target, counted from the figure; an empty path
    // is the figure itself. The arm gets its offset before the controller is set, so x = 0.3 is
    // already there when the animator takes over.
    AnimatorFixture() {
        figure = world.Create("Figure");
        SceneObject* body = world.Create("Body");
        body->transform()->SetParent(figure->transform(), false);
        arm = world.Create("Arm")->transform();
        arm->SetParent(body->transform(), false);
        arm->SetLocalPosition({0.3f, 1, 0});
        std::vector<AssetError> errors;
        Json doc = Json::parse(kFigure);
        auto controller = AnimatorController::FromJson(doc, "figure.animator.json", errors);
        // The streamed text is evaluated on failure alone, so front() is not reached while the
        // list is empty.
        EXPECT_TRUE(errors.empty()) << errors.front().Text();
        animator = figure->AddComponent<Animator>();
        animator->SetController(controller);
        counter = figure->AddComponent<StepCounter>();
    }
    // Matches the angle in the JSON because the poses turn the arm about z alone.
    float ArmZ() const { return Mathf::Rad2Deg * glm::roll(arm->localRotation()); }

    // Declared first, so it exists before the constructor body creates objects in it; the pointers
    // below are borrowed and not freed here.
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    SceneObject* figure;
    Transform* arm;
    Animator* animator;
    StepCounter* counter;
};

TEST_F(AnimatorFixture, PoseParameterPicksTheStateAndItsPoseShowsInTheSameFrame) {
    // Row order matters, as each row starts in the state the row before left. Pose 0 leads to Run
    // from Victory or Die, and the last row shows that Victory can be entered a second time.
    struct Case {
        int pose;
        const char* state;
        float armZ, rootY, rootX;  // degrees, units, degrees
    } cases[] = {
        {4, "Victory", 150, 0.2f, 0},
        {3, "Die", 0, 0, -90},  // the arm and the lift go back to rest: Die does not pose them
        {0, "Run", 0, 0, 0},
        {4, "Victory", 150, 0.2f, 0},
    };
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
    for (const Case& c : cases) {
        animator->SetInteger("Pose", c.pose);
        world.Step();
        EXPECT_EQ(animator->GetCurrentStateName(), c.state) << c.pose;
        EXPECT_NEAR(ArmZ(), c.armZ, 0.01f) << c.state;
        EXPECT_NEAR(figure->transform()->localPosition().y, c.rootY, 1e-5f) << c.state;
        EXPECT_NEAR(Mathf::Rad2Deg * glm::pitch(figure->transform()->localRotation()), c.rootX, 0.01f)
            << c.state;
        EXPECT_FLOAT_EQ(arm->localPosition().x, 0.3f);  // unanimated properties are left alone
    }
    EXPECT_EQ(animator->GetInteger("Pose"), 4);
}

TEST_F(AnimatorFixture, TriggerPlaysAKeyedStateSendsItsEventOnceAndExitsOnTime) {
    world.Step();
    animator->SetTrigger("Wave");
    world.Step();  // transition fires: the wave starts at time 0
    EXPECT_TRUE(animator->IsInState("Wave"));
    world.Step(15);  // 0.25 s into the wave
    // The keys go from 0 to 90 degrees over 0.5 s, so 0.25 s gives 45. The event sits at that same
    // time and must have fired by this frame.
    EXPECT_NEAR(ArmZ(), 45, 0.5f);
    EXPECT_EQ(counter->steps, (std::vector<int>{7}));
    // 29 frames are 0.483 s, a normalized time of 0.97 and still short of exitTime 1; the 30th
    // frame reaches 0.5 s.
    world.Step(14);
    EXPECT_TRUE(animator->IsInState("Wave"));
    world.Step();  // normalized time reaches 1: back to Run
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_EQ(counter->steps, (std::vector<int>{7}));
    world.Step(40);
    EXPECT_TRUE(animator->IsInState("Run"));  // the trigger was used up
}

TEST_F(AnimatorFixture, TransitionWithDurationBlendsFromTheCurrentPose) {
    world.Step();
    animator->SetFloat("Speed", 0.2f);
    world.Step();  // blend starts: weight 0
    EXPECT_TRUE(animator->IsInTransition());
    world.Step(15);  // a quarter second of 0.5
    // The weight is 0.25 / 0.5 = 0.5, halfway between the rest height 0 and Slow's height 1.
    EXPECT_NEAR(figure->transform()->localPosition().y, 0.5f, 1e-3f);
    world.Step(15);
    // Speed is still below 0.5 here, so an Any transition must not start again into the state it
    // already led to, or the blend would begin anew.
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(figure->transform()->localPosition().y, 1.0f, 1e-5f);
}

TEST_F(AnimatorFixture, PlayJumpsByNameAndUnknownNamesChangeNothing) {
    // Victory leaves for Run when Pose equals 0, so Pose needs another value for the state set by
    // Play to survive the next step.
    animator->SetInteger("Pose", 9);  // no transition holds
    world.Step();
    animator->Play("Victory");
    EXPECT_NEAR(ArmZ(), 150, 0.01f);  // at once, before the next frame
    animator->Play("Dance");
    animator->SetInteger("Mood", 3);
    animator->SetBool("Pose", true);  // wrong type
    // Setting an undeclared parameter does not create it: reading it back gives 0, not 3.
    EXPECT_EQ(animator->GetInteger("Mood"), 0);
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "Victory");
}

TEST(Animator, LoadsItsControllerAssetFromTheAuthoredPath) {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    SceneObject* girl = world.Create("Animator_Girl");
    // The object stays inactive while its field is read, so the controller path is in place before
    // activation.
    girl->SetActive(false);
    auto* animator = girl->AddComponent<Animator>();
    const Json authored = {{"controller", "animators/Girl.animator.json"}};
    JsonFieldReader fields(authored, FieldContext{}, "Engine.Animator");
    animator->Reflect(fields);
    girl->SetActive(true);
    ASSERT_TRUE(animator->controller());
    animator->SetInteger("Pose", 3);
    world.Step(30);
    EXPECT_EQ(animator->GetCurrentStateName(), "Die");
    // The expected angle belongs to the Girl asset's own Die state: -80, where the inline figure
    // above has -90.
    EXPECT_NEAR(Mathf::Rad2Deg * glm::pitch(girl->transform()->localRotation()), -80, 0.01f);
}

}  // namespace
}  // namespace engine
