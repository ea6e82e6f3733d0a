/*
 * Drives toggles, sliders and input fields through pointer, key and text input, and checks their
 * values, what they show and what their listeners hear. Input is only queued by the calls on the
 * world and on Input; a Step() has to follow before its effect can be read. Cases that run in a
 * loop build a new scene each time, so focus, values and objects do not leak from one to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {
namespace {

using testing::UiScene;

TEST(Toggle, ClickFlipsTheStateShowsTheCheckMarkAndNotifies) {
    UiScene ui;
    Image* box = ui.AddImage("Toggle", {0, 0}, {60, 60});
    Image* check = ui.AddImage("Checkmark", {0, 0}, {40, 40}, RectOf(box));
    // The check mark covers the middle of the box, right where the test clicks, so it must let the
    // press through to the toggle.
    check->raycastTarget = false;
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = Ref<Graphic>(check);
    toggle->SetIsOnWithoutNotify(false);
    std::vector<bool> heard;
    toggle->onValueChanged.Add([&](bool on) { heard.push_back(on); });
    EXPECT_EQ(check->drawColor().a, 0);

    ui.Click(ui.Center());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(check->drawColor().a, 1);
    ui.Click(ui.Center());
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(false);  // no change, no notice
    // From here on the click is ignored. heard therefore ends with the two real changes, true and
    // then false.
    toggle->SetInteractable(false);
    ui.Click(ui.Center());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST(Slider, PressAndDragSetTheValueAlongItsDirection) {
    struct Case {
        Slider::Direction direction;
        bool wholeNumbers;
        Vector2 press;  // from the slider's centre, canvas units; the slider is 200 x 200
        float value;    // range 0..10
    };
    using D = Slider::Direction;
    // Worked for a slider reaching from -100 to 100: pressing at 50 gives (50 + 100) / 200 = 0.75,
    // so 7.5, or 2.5 when reversed. At -60 the share is 0.2, so 2 or 8. With whole numbers 13
    // gives 5.65, rounded to 6. At -99 it is 0.005, so 0.05.
    const Case cases[] = {
        {D::LeftToRight, false, {50, 0}, 7.5f},  {D::RightToLeft, false, {50, 0}, 2.5f},
        {D::BottomToTop, false, {0, -60}, 2.0f}, {D::TopToBottom, false, {0, -60}, 8.0f},
        {D::LeftToRight, true, {13, 0}, 6.0f},   {D::LeftToRight, false, {-99, 0}, 0.05f},
    };
    for (const Case& c : cases) {
        UiScene ui;
        Image* back = ui.AddImage("Slider", {0, 0}, {200, 200});
        RectTransform* area = ui.AddRect("Fill Area", {0, 0}, {0, 0}, RectOf(back));
        // The area fills the slider, so the fill's anchors are fractions of the slider's own
        // length.
        area->Stretch();
        RectTransform* fill = ui.AddRect("Fill", {0, 0}, {0, 0}, area);
        auto* slider = back->gameObject()->AddComponent<Slider>();
        slider->direction = c.direction;
        slider->wholeNumbers = c.wholeNumbers;
        slider->maxValue = 10;
        slider->fillRect = Ref<RectTransform>(fill);
        // Press and release at one point: the press alone has to set the value.
        ui.world.Down(ui.Center() + c.press);
        ui.world.Step();
        ui.world.Up(ui.Center() + c.press);
        ui.world.Step();
        EXPECT_NEAR(slider->value(), c.value, 1e-4f) << static_cast<int>(c.direction) << " " << c.press.x;
        const float n = slider->normalizedValue();
        const int axis = c.direction == D::LeftToRight || c.direction == D::RightToLeft ? 0 : 1;
        const bool reversed = c.direction == D::RightToLeft || c.direction == D::TopToBottom;
        // The fill grows from the end where the value is lowest. For the reversed directions that
        // is the upper anchor, so anchorMin moves down to 1 - n; otherwise anchorMax moves up to
        // n.
        EXPECT_NEAR(reversed ? 1 - fill->anchorMin()[axis] : fill->anchorMax()[axis], n, 1e-5f);
    }
}

TEST(Slider, DragsFromTheFirstMoveAndClampsCodeValues) {
    UiScene ui;
    Image* back = ui.AddImage("Slider", {0, 0}, {200, 40});
    auto* slider = back->gameObject()->AddComponent<Slider>();
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    ui.world.Down(ui.Center());
    ui.world.Step();
    ui.world.Move(ui.Center() + Vector2(2, 0));  // under the drag threshold, still moves the value
    ui.world.Step();
    // A height of 30 is already outside the slider, which reaches 20 above its centre. The drag
    // goes on, and only x counts.
    ui.world.Move(ui.Center() + Vector2(80, 30));
    ui.world.Step();
    ui.world.Move(ui.Center() + Vector2(300, 0));  // past the end
    ui.world.Step();
    ui.world.Up(ui.Center() + Vector2(300, 0));
    ui.world.Step();
    // On a slider 200 wide with the range 0 to 1, the press gives 100 / 200 = 0.5 and the moves
    // give 102 / 200 = 0.51, 180 / 200 = 0.9 and a clamped 1. The release at the same point adds
    // no notice.
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_NEAR(heard[0], 0.5f, 1e-5f);
    EXPECT_NEAR(heard[1], 0.51f, 1e-5f);
    EXPECT_NEAR(heard[2], 0.9f, 1e-5f);
    EXPECT_EQ(heard[3], 1.0f);
    slider->SetValue(5);
    EXPECT_EQ(slider->value(), 1);
    // NaN fails every ordered comparison and could slip through a plain clamp, so it has to end up
    // as the minimum.
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 0);
}

// Plain pointers into the scene, valid only while the UiScene passed to MakeField is alive.
struct Field {
    InputField* field;
    Text* label;
    Image* placeholder;
};

Field MakeField(UiScene& ui, Vector2 at) {
    Image* box = ui.AddImage("InputField_Value", at, {200, 40});
    RectTransform* textRect = ui.AddRect("Text", {0, 0}, {0, 0}, RectOf(box));
    textRect->Stretch();
    auto* label = textRect->gameObject()->AddComponent<Text>();
    Image* hint = ui.AddImage("Placeholder", {0, 0}, {200, 40}, RectOf(box));
    hint->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = Ref<Text>(label);
    field->placeholder = Ref<Graphic>(hint);
    // Comes after both references are set, so that the label and the placeholder can follow the
    // text.
    field->SetTextWithoutNotify("");
    return {field, label, hint};
}

TEST(InputField, TypingEditsTheTextUntilReturnEndsTheEdit) {
    UiScene ui;
    Field f = MakeField(ui, {0, 0});
    std::vector<std::string> changes, ends;
    f.field->onValueChanged.Add([&](const std::string& t) { changes.push_back(t); });
    f.field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    EXPECT_TRUE(f.placeholder->enabled());

    // Text typed without focus is dropped, not kept for the next edit: the Step() uses it up
    // before the click, and it appears in none of the changes.
    Input::TypeText("ignored while not editing");
    ui.world.Step();
    ui.Click(ui.Center());
    ASSERT_TRUE(f.field->isFocused());
    Input::TypeText("1.5");
    ui.world.Step();
    Input::TypeText("数");
    ui.world.Step();
    // Removes the whole three-byte character, so the text goes back to "1.5" and listeners hear
    // that as a change.
    ui.world.Key("Backspace");
    ui.world.Step();
    // The line break ends the edit and is not added to the text. The 'x' before it still counts,
    // so it is heard once as a change and once as the final text.
    Input::TypeText("x\n");
    ui.world.Step();
    EXPECT_FALSE(f.field->isFocused());
    EXPECT_EQ(f.field->text(), "1.5x");
    EXPECT_EQ(f.label->text(), "1.5x");
    EXPECT_FALSE(f.placeholder->enabled());
    EXPECT_EQ(changes, (std::vector<std::string>{"1.5", "1.5数", "1.5", "1.5x"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"1.5x"}));
}

TEST(InputField, EscapeRestoresAndAPressElsewhereEndsTheEdit) {
    UiScene ui;
    Field f = MakeField(ui, {0, 0});
    f.field->SetTextWithoutNotify("42");
    std::vector<std::string> ends;
    f.field->onEndEdit.Add([&](const std::string& t) { ends.push_back(t); });
    ui.Click(ui.Center());
    Input::TypeText("7");
    ui.world.Step();
    // Goes back from "427" to the text at the start of the edit. The end is still announced, with
    // the restored "42".
    ui.world.Key("Escape");
    ui.world.Step();
    EXPECT_EQ(f.field->text(), "42");
    EXPECT_FALSE(f.field->isFocused());

    ui.Click(ui.Center());
    Input::TypeText("0");
    ui.world.Step();
    // Ending the edit by a press elsewhere keeps what was typed. The new character went after the
    // old text, giving "420", and the "9" typed later finds no focus.
    ui.Click(ui.Center() + Vector2(0, 300));  // on nothing
    EXPECT_FALSE(f.field->isFocused());
    Input::TypeText("9");
    ui.world.Step();
    EXPECT_EQ(f.field->text(), "420");
    EXPECT_EQ(ends, (std::vector<std::string>{"42", "420"}));
}

TEST(InputField, ContentTypesAndTheLimitFilterTypedCharacters) {
    using CT = InputField::ContentType;
    struct Case {
        CT type;
        int limit;
        const char* typed;
        const char* text;
        const char* shown;
    };
    // A limit of 0 means no limit, and others count characters, not bytes: 数字 is two. A minus is
    // accepted only at the front and a decimal point only once, so "-1.2.3-" becomes "-1.23". Pin
    // and password keep the real text in the field, and the label shows one star per character.
    const Case cases[] = {
        {CT::Standard, 0, "a-1.2.b", "a-1.2.b", "a-1.2.b"},
        {CT::IntegerNumber, 0, "-12-3.4a", "-1234", "-1234"},
        {CT::DecimalNumber, 0, "-1.2.3-", "-1.23", "-1.23"},
        {CT::Alphanumeric, 0, "ab c_9!", "abc9", "abc9"},
        {CT::Pin, 0, "12a34", "1234", "****"},
        {CT::Password, 0, "pw 数", "pw 数", "****"},
        {CT::Standard, 3, "abcdef", "abc", "abc"},
        {CT::Standard, 2, "数字多", "数字", "数字"},
    };
    for (const Case& c : cases) {
        UiScene ui;
        Field f = MakeField(ui, {0, 0});
        f.field->contentType = c.type;
        f.field->characterLimit = c.limit;
        ui.Click(ui.Center());
        Input::TypeText(c.typed);
        ui.world.Step();
        // Ending the edit from code keeps the filtered text, unlike Escape.
        f.field->DeactivateInputField();
        EXPECT_EQ(f.field->text(), c.text) << c.typed;
        EXPECT_EQ(f.label->text(), c.shown) << c.typed;
    }
}

}  // namespace
}  // namespace engine::ui
