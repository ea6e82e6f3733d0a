/*
 * Synthetic presses, moves and releases are fed to small UI scenes to check which button hears a
 * click, how far a scroll area moves and when the pointer counts as over the UI. A test builds its
 * own UiScene, adds rects from back to front, queues pointer input and steps the world so that the
 * frame handles it. Click handlers bump local counters, which the expectations read after the
 * frames have run. Positions are offsets from the centre of a 540 x 960 screen with one canvas
 * unit to a pixel, so layout and pointer numbers compare directly.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/platform/MainLoop.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

namespace engine::ui {
namespace {

using testing::UiScene;

TEST(EventSystem, ClickReachesTheTopmostButtonOnly) {
    UiScene ui;
    int below = 0, above = 0, aside = 0;
    ui.AddButton("Below", {0, 0}, {200, 100}, &below);
    ui.AddButton("Above", {50, 0}, {200, 100}, &above);  // later sibling: drawn on top
    ui.AddButton("Aside", {0, 300}, {100, 100}, &aside);
    ui.Click(ui.Center() + Vector2(100, 0));  // inside both Below and Above
    // Above covers canvas x -50 to 150 and Below -100 to 100, so -80 misses the upper button. The
    // single count on each also shows that the first click did not go on to Below.
    ui.Click(ui.Center() + Vector2(-80, 0));  // only Below
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(aside, 0);
}

TEST(EventSystem, ClickHappensBeforeUpdateOfTheReleaseFrame) {
    UiScene ui;
    int clicks = 0;
    ui.AddButton("B", {0, 0}, {100, 100}, &clicks);
    struct Probe : Behaviour {
        int* clicks;
        // -1 tells "Update never saw the release" apart from 0, which would mean that Update ran
        // before the click did.
        int seenInUpdate = -1;
        void Update() override {
            if (Input::GetMouseButtonUp(0)) seenInUpdate = *clicks;
        }
    };
    auto* probe = ui.world.Create("Probe")->AddComponent<Probe>();
    probe->clicks = &clicks;
    ui.Click(ui.Center());
    EXPECT_EQ(probe->seenInUpdate, 1);
}

TEST(EventSystem, ATopmostButtonThatIsNotInteractableSwallowsTheClick) {
    UiScene ui;
    int below = 0, above = 0;
    ui.AddButton("Below", {0, 0}, {200, 100}, &below);
    Button* top = ui.AddButton("Above", {0, 0}, {200, 100}, &above);
    // The button stays active and remains a raycast target, so the hit test still stops at it and
    // only its click is withheld.
    top->SetInteractable(false);
    ui.Click(ui.Center());
    EXPECT_EQ(above, 0);
    EXPECT_EQ(below, 0);
    top->SetInteractable(true);
    ui.Click(ui.Center());
    EXPECT_EQ(above, 1);
}

TEST(EventSystem, NonTargetsAndHiddenButtonsLetTheClickThrough) {
    UiScene ui;
    int below = 0, hidden = 0;
    ui.AddButton("Below", {0, 0}, {200, 100}, &below);
    Image* label = ui.AddImage("Decoration", {0, 0}, {200, 100});
    label->raycastTarget = false;
    Button* gone = ui.AddButton("Hidden", {0, 0}, {200, 100}, &hidden);
    // Both covers are later siblings of Below and span it fully. One drops out of hit testing by
    // its flag, the other because its object is inactive.
    gone->gameObject()->SetActive(false);
    ui.Click(ui.Center());
    EXPECT_EQ(below, 1);
    EXPECT_EQ(hidden, 0);
}

TEST(EventSystem, PressAndReleaseMustMeetOnTheSameButton) {
    UiScene ui;
    int a = 0, b = 0;
    ui.AddButton("A", {-150, 0}, {100, 100}, &a);
    ui.AddButton("B", {150, 0}, {100, 100}, &b);
    ui.world.Down(ui.Center() + Vector2(-150, 0));
    // This step puts the press and the release in different frames, so the pressed button has to
    // be remembered from one to the next.
    ui.world.Step();
    ui.world.Up(ui.Center() + Vector2(150, 0));
    ui.world.Step();
    EXPECT_EQ(a + b, 0);
    // Press and release in the same frame still click.
    ui.world.Down(ui.Center() + Vector2(150, 0));
    // Both events are queued before a single step, so one frame has to handle the press and then
    // the release.
    ui.world.Up(ui.Center() + Vector2(150, 0));
    ui.world.Step();
    EXPECT_EQ(b, 1);
}

TEST(EventSystem, AScrollViewportClipsClicksOnItsContent) {
    UiScene ui;
    RectTransform* area = ui.AddRect("Scroll", {0, 0}, {300, 200});
    auto* scroll = area->gameObject()->AddComponent<ScrollRect>();
    RectTransform* viewport = ui.AddRect("Viewport", {0, 0}, {0, 0}, area);
    // The viewport takes the area's full 300 x 200, which is canvas y -100 to 100.
    viewport->Stretch();
    RectTransform* content = ui.AddRect("Content", {0, 0}, {300, 600}, viewport, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->viewport = Ref<RectTransform>(viewport);
    scroll->content = Ref<RectTransform>(content);
    int visible = 0, clipped = 0, outside = 0;
    // Content runs from the viewport's top (canvas y 100) down 600 units.
    ui.AddButton("Row0", {0, -50}, {280, 80}, &visible, content, {0.5f, 1});
    ui.AddButton("Row3", {0, -350}, {280, 80}, &clipped, content,
                 {0.5f, 1});  // canvas y -250: below the view
    ui.AddButton("Behind", {0, -250}, {100, 100}, &outside);
    // The area moves in front of Behind, so Row3 would win the second click if the viewport did
    // not clip it: Row3 covers canvas y -290 to -210, Behind -300 to -200.
    area->SetAsLastSibling();
    ui.Click(ui.Center() + Vector2(0, 50));
    ui.Click(ui.Center() + Vector2(0, -250));  // Row3 is there but clipped: the button behind gets it
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(clipped, 0);
    EXPECT_EQ(outside, 1);

    // A RectMask2D clips the same way.
    RectTransform* masked = ui.AddRect("Masked", {200, 400}, {50, 50});
    masked->gameObject()->AddComponent<RectMask2D>();
    int under = 0;
    ui.AddButton("Wide", {100, 0}, {300, 50}, &under, masked);
    ui.Click(ui.Center() + Vector2(200 + 100, 400));
    EXPECT_EQ(under, 0);
    // Canvas x 210 lies within the mask's 175 to 225 and the button's 150 to 450, so this click
    // lands.
    ui.Click(ui.Center() + Vector2(210, 400));
    EXPECT_EQ(under, 1);
}

TEST(EventSystem, DraggingAScrollAreaMovesItsContentAndCancelsTheClick) {
    UiScene ui;
    RectTransform* area = ui.AddRect("Scroll", {0, 0}, {300, 200});
    auto* scroll = area->gameObject()->AddComponent<ScrollRect>();
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // With inertia off the content stays where the drag leaves it, which the exact positions below
    // depend on.
    scroll->inertia = false;
    scroll->horizontal = false;
    RectTransform* content = ui.AddRect("Content", {0, 0}, {300, 600}, area, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    // No viewport is assigned, so the area's own rect is the view: 600 units of content in 200
    // leave 400 to scroll.
    scroll->content = Ref<RectTransform>(content);
    area->gameObject()->AddComponent<Image>();  // presses between rows land on the background
    int clicks = 0;
    ui.AddButton("Row0", {0, -50}, {280, 80}, &clicks, content, {0.5f, 1});
    const Vector2 start = ui.Center() + Vector2(0, 50);
    // A wiggle under the drag threshold is still a click and scrolls nothing.
    ui.world.Down(start);
    ui.world.Step();
    ui.world.Move(start + Vector2(0, 4));
    ui.world.Step();
    ui.world.Up(start + Vector2(0, 4));
    ui.world.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(content->anchoredPosition().y, 0);
    // The drag starts once the pointer is 37.5 px away (the first of four steps): the content follows
    // from there, 112.5 units.
    ui.Drag(start, start + Vector2(30, 150));
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 112.5f, 0.01f);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.01f);  // horizontal scrolling is off
    // The normalized position runs from 1 at the top to 0 at the bottom, here 1 - 112.5 / 400 =
    // 0.71875.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 112.5f / 400, 1e-4f);
    // Clamped at the bottom: 400 units of content are hidden at most.
    ui.Drag(start, start + Vector2(0, 900));
    // The first of four 225 px steps starts the drag. The other three ask for 112.5 + 675 = 787.5,
    // which the clamp cuts to 400.
    EXPECT_NEAR(content->anchoredPosition().y, 400, 0.01f);
}

TEST(EventSystem, ElasticScrollSpringsBackAfterRelease) {
    UiScene ui;
    RectTransform* area = ui.AddRect("Scroll", {0, 0}, {300, 200});
    // The movement type is left alone, so the test relies on the component being elastic by
    // default.
    auto* scroll = area->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = ui.AddRect("Content", {0, 0}, {300, 600}, area, {0.5f, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->content = Ref<RectTransform>(content);
    area->gameObject()->AddComponent<Image>();  // the press lands on the area's background
    const Vector2 start = ui.Center();
    ui.world.Down(start);
    ui.world.Step();
    ui.world.Move(start + Vector2(0, -20));  // past the threshold: the drag begins here
    ui.world.Step();
    ui.world.Move(start + Vector2(0, -120));  // pulls the top edge 100 units into the view
    ui.world.Step();
    const float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -100);  // the rubber band gives less than the pointer moved
    ui.world.Up(start + Vector2(0, -120));
    // Sixty frames give the spring time to bring the content back, and half a unit of tolerance
    // allows for a small remainder.
    ui.world.Step(60);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
}

TEST(EventSystem, PointerOverUiFollowsRaycastTargets) {
    UiScene ui;
    ui.AddButton("B", {0, 0}, {100, 100});
    ui.world.Move(ui.Center());
    ui.world.Step();
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject());
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject(0));
    ui.world.Move(ui.Center() + Vector2(200, 200));
    ui.world.Step();
    EXPECT_FALSE(ui.eventSystem->IsPointerOverGameObject());
    // A press that hides its button still counts as over the UI for the rest of that frame.
    Button* b = ui.AddButton("Closer", {200, 200}, {100, 100});
    // The click runs before Update, so the button is already inactive when the probe asks. The
    // answer has to reflect what the pointer hit earlier in the frame.
    b->onClick.Add([b] { b->gameObject()->SetActive(false); });
    struct Probe : Behaviour {
        bool over = false;
        void Update() override {
            // Written only in the release frame, so a later frame cannot overwrite the answer.
            if (Input::GetMouseButtonUp(0)) over = EventSystem::current()->IsPointerOverGameObject();
        }
    };
    auto* probe = ui.world.Create("Probe")->AddComponent<Probe>();
    ui.Click(ui.Center() + Vector2(200, 200));
    EXPECT_TRUE(probe->over);
}

TEST(EventSystem, WithoutAnEventSystemTheUiHearsNothing) {
    UiScene ui;
    int clicks = 0;
    ui.AddButton("B", {0, 0}, {100, 100}, &clicks);
    // Disabling the component also takes it out of EventSystem::current(), so callers of that must
    // be ready for null.
    ui.eventSystem->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    ui.Click(ui.Center());
    EXPECT_EQ(clicks, 0);
}

TEST(EventSystem, ClickHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    UiScene ui;
    int clicks = 0;
    Button* b = ui.AddButton("B", {0, 0}, {100, 100});
    b->onClick.Add([] { throw std::runtime_error("handler failed"); });
    // Two Button components share one object, and a click on it runs both. Clicking twice shows
    // that the exception does not leave the event system stuck.
    auto* other = b->gameObject()->AddComponent<Button>();
    other->onClick.Add([&] { ++clicks; });
    ui.Click(ui.Center());
    ui.Click(ui.Center());
    EXPECT_EQ(clicks, 2);
}

TEST(EventSystem, ScriptClickByNamePressesTheNamedButtonThroughTheEventSystem) {
    UiScene ui;
    int start = 0, other = 0;
    ui.AddButton("Button_Start", {100, -200}, {160, 60}, &start);
    ui.AddButton("Button_Other", {-100, 200}, {160, 60}, &other);
    const auto center = EventSystem::ScreenCenterOf("Button_Start");
    // An unknown name gives an empty optional, so the value is checked before it is read.
    ASSERT_TRUE(center.has_value());
    EXPECT_NEAR(center->x, 270 + 100, 1e-3f);
    EXPECT_NEAR(center->y, 480 - 200, 1e-3f);
    EXPECT_FALSE(EventSystem::ScreenCenterOf("NoSuchButton").has_value());

    std::string error;
    auto script = InputScript::Parse("{\"frame\": 3, \"click\": \"Button_Start\"}\n", "test.jsonl", &error);
    ASSERT_TRUE(script) << error;
    MainLoop::SetInputScript(std::make_shared<InputScript>(*script));
    // Five steps run past the scripted frame 3, and the click has to land at the button's centre,
    // (370, 280) on the screen.
    ui.world.Step(5);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(other, 0);
}

}  // namespace
}  // namespace engine::ui
