/*
 * Simulates a finger on a headless screen and checks what the touch code makes of it. InputTouch
 * turns the pointer into a centre, a direction and press events, and the JoyStick of the UI draws
 * its ring and knob from them. The last test covers the separate MoxUtils::Component::JoyStick in
 * a world of its own. Pointer changes are followed by a step before their effect is checked, and
 * loops release the pointer so that the next case begins unpressed.
 */
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "framework/AxisJoyStick.h"
#include "framework/InputTouch.h"
#include "framework/JoyStick.h"
#include "statemachine/GameController.h"
#include "tests/panels/GameUiFixture.h"

namespace {

using engine::Vector2;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

class TouchInput : public GameUiFixture {
protected:
    InputTouch* touch() { return InputTouch::Instance(); }
    JoyStick* stick() { return Find<JoyStick>(); }
    // Presses at `from`, then drags to `to` in the next frame.
    void Drag(Vector2 from, Vector2 to) {
        // The step between press and move makes `from` the centre before the pointer travels. The
        // pointer is still down on return, so the caller releases it.
        w.Down(from);
        w.Step();
        w.Move(to);
        w.Step();
    }
};

TEST_F(TouchInput, APressOnAButtonIsLeftToTheUi) {
    int downs = 0;
    InputTouch::OnDown.Add(engine::Delegate<void()>([&downs] { ++downs; }));
    GameController::Instance()->GamePrepare();
    const auto button = engine::ui::EventSystem::ScreenCenterOf("Button_Shop");
    ASSERT_TRUE(button);
    w.Down(*button);
    w.Step();
    // The tracker ignores the press, yet the button still gets it: the release below opens the
    // shop.
    EXPECT_FALSE(touch()->Clicking);
    EXPECT_EQ(downs, 0);
    w.Up(*button);
    w.Step();
    EXPECT_EQ(GameController::Instance()->GameState(), EGameState::Shop);
    // Closes the shop first, so that the next press, in the middle of the screen, lands on no
    // button.
    Click("Button_CloseShop");
    w.Down({270, 480});
    w.Step();
    EXPECT_TRUE(touch()->Clicking);
    EXPECT_EQ(downs, 1);
}

TEST_F(TouchInput, DirectionHasADeadZoneAndARadiusThatDragsTheCentre) {
    auto* t = touch();
    // The shipped stick set its own radius (70 canvas units, 35 px at half scale) when it registered.
    EXPECT_FLOAT_EQ(t->radius, 35);
    t->radius = 30;
    t->isFixed = false;
    // Half a pixel counts as movement but lies inside the dead zone, so Direction stays zero.
    Drag({200, 400}, {200.5f, 400});
    EXPECT_TRUE(t->Moved());
    EXPECT_EQ(t->Direction, Vector2(0, 0));
    w.Move({300, 400});
    w.Step();
    // The finger is 100 px from the centre at 200. Direction is cut to the radius of 30 and the
    // centre is pulled along to 300 - 30 = 270.
    EXPECT_NEAR(Length(t->Direction), 30, 1e-3);
    EXPECT_NEAR(t->Center.x, 270, 1e-3);
    EXPECT_EQ(t->LastPoint, Vector2(300, 400));
    w.Up({300, 400});
    w.Step();
    EXPECT_FALSE(t->Clicking);
    EXPECT_EQ(t->Center, Vector2(0, 0));
    EXPECT_EQ(t->TouchPoint, Vector2(300, 400));  // kept after release
}

TEST_F(TouchInput, StickFollowsOrStaysFixedAndHidesOnRelease) {
    JoyStick* s = stick();
    ASSERT_TRUE(s && s->Initialized());
    EXPECT_FALSE(s->gameObject()->activeSelf());  // not sprung: hidden until pressed
    // 540 x 960 shows the 1080 x 1920 canvas at half size: one pixel is two canvas units.
    struct Case {
        JoyStick::JoyType type;
        Vector2 background, handle;  // canvas units from the centre
    };
    // The drag below is 150 px, or 300 canvas units, with a radius of 35 px, or 70 units. Follow
    // moves the ring to 300 - 70 = 230 with the knob under the finger; Fixed leaves the ring at 0
    // and stops the knob at 70.
    const Case cases[] = {
        {JoyStick::JoyType::Follow, {230, 0}, {300, 0}},  // the base is dragged 35 px behind the finger
        {JoyStick::JoyType::Fixed, {0, 0}, {70, 0}},      // the knob stops at the radius
    };
    for (const Case& c : cases) {
        s->type = c.type;
        // The stick's type and the tracker's isFixed are separate settings and must agree, since
        // one governs the drawing and the other the centre.
        touch()->isFixed = c.type == JoyStick::JoyType::Fixed;
        Drag({270, 480}, {420, 480});
        EXPECT_TRUE(s->gameObject()->activeSelf());
        EXPECT_NEAR(Length(s->background->anchoredPosition() - c.background), 0, 1e-2) << int(c.type);
        EXPECT_NEAR(Length(s->handle->anchoredPosition() - c.handle), 0, 1e-2) << int(c.type);
        w.Up({420, 480});
        w.Step();
        EXPECT_FALSE(s->gameObject()->activeSelf());
        EXPECT_EQ(s->handle->anchoredPosition(), s->defalutPoint);
    }
}

// The ring scales with the canvas; the knob's reach must scale with it, or on a large screen the knob
// leaves the ring it belongs to.
TEST_F(TouchInput, TheKnobStaysInsideItsRingAtEverySize) {
    JoyStick* s = stick();
    const engine::Vector2 sizes[] = {{540, 960},  {540, 1260}, {1080, 2400},
                                     {768, 1024}, {1280, 720}, {2400, 1080}};
    for (JoyStick::JoyType type : {JoyStick::JoyType::Follow, JoyStick::JoyType::Fixed}) {
        s->type = type;
        touch()->isFixed = type == JoyStick::JoyType::Fixed;
        for (const engine::Vector2 size : sizes) {
            engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
            // The new size needs a frame to reach the canvas and the radius before the drag is
            // measured.
            w.Step();
            const Vector2 from = size * 0.5f;
            // Goes well past the radius, e.g. 216 px across on a 540 px wide screen, so the knob
            // is at full reach when measured.
            Drag(from, from + Vector2(size.x * 0.4f, size.y * 0.1f));
            const float ring = s->background->rect().width * 0.5f, knob = s->handle->rect().width * 0.5f;
            const float reach = Length(s->handle->anchoredPosition() - s->background->anchoredPosition());
            EXPECT_NEAR(reach, s->radius, 0.5f) << size.x << "x" << size.y << " type " << int(type);
            // The knob's outer edge is its distance from the ring's centre plus half its own
            // width; that may not pass half the ring's width.
            EXPECT_LE(reach + knob, ring + 0.5f) << size.x << "x" << size.y << " type " << int(type);
            w.Up(from);
            w.Step();
        }
    }
}

TEST_F(TouchInput, CancelledStickStaysDisconnectedEvenIfRegisteredAgain) {
    JoyStick* s = stick();
    s->Cancel();
    // Registering again still reports the stick as initialized but must not undo the Cancel, so
    // the drag leaves it hidden.
    s->Register();
    EXPECT_TRUE(s->Initialized());
    Drag({270, 480}, {420, 480});
    EXPECT_FALSE(s->gameObject()->activeSelf());
}

TEST_F(TouchInput, AReloadedUiSceneLeavesOneTrackerThatReportsEachPressOnce) {
    InputTouch* first = touch();
    ASSERT_TRUE(engine::SceneManager::LoadScene("GameUI"));
    w.Step(2);
    int downs = 0;
    InputTouch::OnDown.Add(engine::Delegate<void()>([&downs] { ++downs; }));
    int enabled = 0;
    // Inactive objects are searched too, so a second tracker that is merely hidden but still
    // enabled would be counted.
    for (InputTouch* t : engine::FindObjectsOfType<InputTouch>(true))
        enabled += t->enabled();
    EXPECT_EQ(enabled, 1);
    EXPECT_EQ(touch(), first);
    w.Down({270, 480});
    w.Step();
    EXPECT_EQ(downs, 1);
    // The new scene's stick follows the surviving tracker.
    EXPECT_TRUE(stick()->gameObject()->activeSelf());
}

TEST(AxisJoyStick, AxesAreZeroInsideTheDeadRadiusThenJumpAndClamp) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    auto* js = w.Create("Stick")->AddComponent<MoxUtils::Component::JoyStick>();
    w.Step();
    ASSERT_EQ(MoxUtils::Component::JoyStick::GetInstance(), js);
    struct Case {
        float dx;
        float length;   // of the axes
        float centerX;  // after the drag
    };
    // Presses start at x = 100. Up to 29 px the axes are zero, at 30 they jump to 30/40 = 0.75,
    // and from 40 they stay at length 1. Beyond that the centre follows: 180 - 40 = 140 for a drag
    // of 80.
    const Case cases[] = {{29, 0, 100}, {30, 0.75f, 100}, {40, 1, 100}, {80, 1, 140}};
    for (const Case& c : cases) {
        w.Down({100, 300});
        w.Step();
        w.Move({100 + c.dx, 300});
        w.Step();
        EXPECT_NEAR(MoxUtils::Component::JoyStick::Distance(js->m_fAxis_x, js->m_fAxis_y), c.length, 1e-5)
            << c.dx;
        EXPECT_NEAR(js->m_nCenter_x, c.centerX, 1e-4) << c.dx;
        EXPECT_EQ(MoxUtils::Component::JoyStick::IsAnyInput(), c.length > 0);
        w.Up({100 + c.dx, 300});
        w.Step();
        EXPECT_EQ(js->m_fAxis_x, 0);
    }
    // Switched off mid-drag, the last axes stay.
    w.Down({100, 300});
    w.Step();
    w.Move({135, 300});
    w.Step();
    js->SetEnable(false);
    w.Move({300, 300});
    w.Step();
    // The value is from the move to 135, 35/40 = 0.875; had the later move to 300 counted, it
    // would be 1. The press itself is dropped although the pointer is still down.
    EXPECT_NEAR(js->m_fAxis_x, 35.0f / 40.0f, 1e-5);
    EXPECT_FALSE(js->m_bIsMouseDown);
}

}  // namespace
