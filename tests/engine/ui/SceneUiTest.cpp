// UI objects authored in scene files: rects, widgets, references and clicks bound to methods by name.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/WorldInternal.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

// Stands in as the target of the scene's bound calls. toggled begins at -1, so that "not called"
// differs from a call with off (0) or on (1).
struct UiPanel : Behaviour {
    int starts = 0;
    int toggled = -1;
    void OnStartClick() { ++starts; }
    void OnToggle(int on) { toggled = on; }
    // Publishes both methods under the strings that the scene's "method" entries use. A bound call
    // finds its method by this string, so a rename here must be made in kScene too.
    void Reflect(FieldVisitor& v) override {
        v.Method("OnStartClick", &UiPanel::OnStartClick);
        v.Method("OnToggle", &UiPanel::OnToggle);
    }
};
// The second argument is the "type" string in kScene that creates this component.
HUEWAVE_COMPONENT(UiPanel, "Test.UiPanel");

// References such as targetGraphic, graphic and the call targets are full object paths from the
// root, so renaming or moving an object means changing them as well. The label and the check mark
// lie over the widgets and turn raycastTarget off, which leaves the press to the image of the
// button or toggle below.
const char* kScene = R"({"objects": [
  {"name": "EventSystem", "components": [{"type": "Engine.UI.EventSystem"}]},
  {"name": "UICanvas", "rect": {}, "components": [{"type": "Engine.UI.Canvas", "referenceResolution": [1080, 1920]}],
   "children": [
     {"name": "Panel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      "components": [{"type": "Test.UiPanel"}],
      "children": [
        {"name": "Button_Start", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                          "anchoredPosition": [0, 100], "sizeDelta": [400, 120]},
         "components": [
           {"type": "Engine.UI.Image", "sprite": "UIAtlas/button_bg", "imageType": 1},
           {"type": "Engine.UI.Button", "targetGraphic": "UICanvas/Panel/Button_Start",
            "onClick": [{"target": "UICanvas/Panel", "method": "OnStartClick"}]}],
         "children": [
           {"name": "Text", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "Engine.UI.Text", "text": "开始", "fontSize": 48, "alignment": 4,
                            "raycastTarget": false}]}]},
        {"name": "Toggle_Sound", "rect": {"anchoredPosition": [0, 300], "sizeDelta": [80, 80]},
         "components": [
           {"type": "Engine.UI.Image", "sprite": "UIAtlas/panel_white"},
           {"type": "Engine.UI.Toggle", "isOn": false, "graphic": "UICanvas/Panel/Toggle_Sound/Check",
            "onValueChanged": [{"target": "UICanvas/Panel", "method": "OnToggle"}]}],
         "children": [
           {"name": "Check", "rect": {"sizeDelta": [60, 60]},
            "components": [{"type": "Engine.UI.Image", "sprite": "UIAtlas/checkmark", "raycastTarget": false}]}]}
      ]}
   ]}
]})";

// Parses the text, builds its objects and then finishes the build on the whole list. A text that
// does not parse gives an empty list. Faults are added to errors and do not by themselves stop the
// build, so callers have to look at the list.
std::vector<SceneObject*> Load(const std::string& text, std::vector<AssetError>& errors) {
    Json doc;
    if (!SceneFile::ParseText(text, "ui.scene.json", doc, errors)) return {};
    auto built = SceneFile::Build(doc, "ui.scene.json", nullptr, nullptr, errors);
    WorldInternal::FinishBuild(built);
    return built;
}

TEST(SceneUi, AuthoredUiLaysOutAndClicksCallMethodsByName) {
    engine::testing::HeadlessWorld w;
    // Half the canvas's reference resolution of 1080 x 1920 on both axes, which gives the scale of
    // 0.5 used in the numbers below.
    Screen::SetSize(540, 960);
    std::vector<AssetError> errors;
    Load(kScene, errors);
    for (const AssetError& e : errors)
        ADD_FAILURE() << e.Text();
    w.Step();

    SceneObject* button = SceneObject::Find("UICanvas/Panel/Button_Start");
    ASSERT_TRUE(button);
    // Worked on the 540 wide screen: 400 * 0.5 = 200 wide, centred at x = (540 - 200) / 2 = 170.
    // The pivot is on the button's bottom edge, so y is just 100 * 0.5 = 50.
    auto* rt = RectOf(button->transform());
    ASSERT_TRUE(rt);
    // 400 x 120 units at scale 0.5, 100 units above the bottom edge.
    EXPECT_EQ(rt->ScreenRect(), Rect(170, 50, 200, 60));
    EXPECT_TRUE(button->GetComponent<Image>()->sprite());
    EXPECT_EQ(button->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text(), "开始");

    auto* panel = SceneObject::Find("UICanvas/Panel")->GetComponent<UiPanel>();
    auto* toggle = SceneObject::Find("UICanvas/Panel/Toggle_Sound")->GetComponent<Toggle>();
    // A toggle that is off hides its graphic by drawing it with zero alpha; the object itself
    // stays in place.
    EXPECT_EQ(toggle->graphic->drawColor().a, 0);
    // Press and release get a frame of their own, so the event system sees both changes. The
    // toggle starts off, so its single click has to pass 1 to OnToggle.
    for (const char* name : {"Button_Start", "Toggle_Sound"}) {
        const auto at = EventSystem::ScreenCenterOf(name);
        ASSERT_TRUE(at) << name;
        w.Down(*at);
        w.Step();
        w.Up(*at);
        w.Step();
    }
    EXPECT_EQ(panel->starts, 1);
    EXPECT_EQ(panel->toggled, 1);
    EXPECT_TRUE(toggle->isOn());

    // A copy keeps the rect and its bound calls, pointed at the same panel.
    SceneObject* copy = Instantiate(button, rt->parent());
    // sizeDelta is in canvas units, so it stays 400 x 120 whatever the screen scale. Press() then
    // runs the bound calls without the pointer, which matters because the copy lies over the
    // original button.
    auto* copyRect = RectOf(copy->transform());
    EXPECT_EQ(copyRect->sizeDelta(), Vector2(400, 120));
    copy->GetComponent<Button>()->Press();
    EXPECT_EQ(panel->starts, 2);
}

// Puts three faults into the data that a check can find, plus a bound method that does not exist,
// which shows up only when the button is pressed.
TEST(SceneUi, BadUiDataIsReportedWithItsPathAndMissingMethodsAreLogged) {
    engine::testing::HeadlessWorld w;
    testing::LogCapture log;
    // The faults are an anchorMin with three numbers, a rect key "size" and a sprite name that the
    // atlas lacks. The canvas and B are otherwise well formed, so a load can still create them.
    const char* bad = R"({"objects": [
      {"name": "UICanvas", "rect": {"anchorMin": [0, 0, 0], "size": [1, 1]},
       "components": [{"type": "Engine.UI.Canvas"}],
       "children": [{"name": "B", "rect": {}, "components": [
         {"type": "Engine.UI.Image", "sprite": "UIAtlas/nope"},
         {"type": "Engine.UI.Button", "onClick": [{"target": "UICanvas", "method": "Missing"}]}]}]}]})";
    const auto errors = SceneFile::CheckText(bad, "bad.scene.json");
    // The count is exact: the method "Missing" is not among the errors of the check. The order
    // matters too, since the lines below read the canvas's rect errors first and the child's
    // sprite error last.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].Text().find("/UICanvas"), std::string::npos);
    EXPECT_NE(errors[0].Text().find("anchorMin"), std::string::npos);
    EXPECT_NE(errors[1].Text().find("size"), std::string::npos);
    // A missing sprite is found by the check, with the file and the object path.
    EXPECT_NE(errors[2].Text().find("bad.scene.json: /UICanvas/B: Engine.UI.Image.sprite"),
              std::string::npos);
    EXPECT_NE(errors[2].Text().find("has no sprite 'nope'"), std::string::npos);

    // Loading the same text reports the same three errors and still builds the objects. B exists
    // afterwards with an image that has no sprite.
    std::vector<AssetError> loadErrors;
    Load(bad, loadErrors);
    w.Step();
    SceneObject* b = SceneObject::Find("UICanvas/B");
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->GetComponent<Image>()->sprite());
    b->GetComponent<Button>()->Press();
    ASSERT_EQ(loadErrors.size(), 3u);
    EXPECT_NE(loadErrors[2].Text().find("has no sprite 'nope'"), std::string::npos);
    // The sprite error goes to the caller's list and is not logged as well, while the unknown
    // method has no such list at click time and is logged once by Press().
    EXPECT_EQ(log.Count(LogType::Error, "has no sprite 'nope'"), 0);
    EXPECT_EQ(log.Count(LogType::Error, "no component on 'UICanvas' has a method 'Missing'"), 1);
}

}  // namespace
}  // namespace engine::ui

namespace engine::ui {
namespace {

// Checks the shipped scene file as a whole, then builds just its canvas and looks at the widgets,
// their places on screen and two values that layout works out.
TEST(SceneUi, TheShowcaseCanvasHoldsEveryWidgetAndLoadsCleanly) {
    const std::string path = AssetPaths::Resolve("scenes/Showcase.scene.json");
    for (const AssetError& e : SceneFile::Check(path))
        ADD_FAILURE() << e.Text();
    Json doc;
    std::vector<AssetError> errors;
    ASSERT_TRUE(SceneFile::Parse(path, doc, errors));
    // A document holding only the root object "UICanvas", so the scene's other roots are not built
    // here. References inside the canvas must therefore resolve without them, or errors is not
    // empty below.
    Json uiOnly = Json::object();
    uiOnly["objects"] = Json::array();
    for (const Json& o : doc["objects"])
        if (o.value("name", "") == "UICanvas") uiOnly["objects"].push_back(o);
    // Stops the test if the canvas was renamed or appears twice, before the later lookups by name
    // could mislead.
    ASSERT_EQ(uiOnly["objects"].size(), 1u);

    engine::testing::HeadlessWorld w;
    Screen::SetSize(540, 960);
    WorldInternal::FinishBuild(SceneFile::Build(uiOnly, path, nullptr, nullptr, errors));
    for (const AssetError& e : errors)
        ADD_FAILURE() << e.Text();
    // One frame has to run before the rects and the slider's fill are read.
    w.Step();
    SceneObject* canvas = SceneObject::Find("UICanvas");
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->GetComponentInChildren<EventSystem>());
    EXPECT_TRUE(canvas->GetComponentInChildren<Button>());
    EXPECT_TRUE(canvas->GetComponentInChildren<Toggle>());
    EXPECT_TRUE(canvas->GetComponentInChildren<Slider>());
    EXPECT_TRUE(canvas->GetComponentInChildren<InputField>());
    EXPECT_TRUE(canvas->GetComponentInChildren<ScrollRect>());
    EXPECT_TRUE(canvas->GetComponentInChildren<VerticalLayoutGroup>());
    EXPECT_TRUE(canvas->GetComponentInChildren<ContentSizeFitter>());
    // Everything lies on screen, and the list's content wraps its four rows.
    for (RectTransform* rt : canvas->GetComponentsInChildren<RectTransform>()) {
        // The screen is 540 x 960 with its origin at a corner. The margin of 0.01 absorbs float
        // rounding at the edges.
        const Rect r = rt->ScreenRect();
        EXPECT_TRUE(r.x >= -0.01f && r.y >= -0.01f && r.xMax() <= 540.01f && r.yMax() <= 960.01f)
            << rt->name();
    }
    auto* content = RectOf(canvas->transform()->Find("Panel_Widgets/ScrollRect_List/Viewport/Content"));
    ASSERT_TRUE(content);
    // Four rows of 80 and three gaps of 10 make 350, and the remaining 20 brings the height to
    // 370. Adding a row to the scene changes this sum.
    EXPECT_NEAR(content->rect().height, 4 * 80 + 3 * 10 + 20, 1e-3f);
    // The slider's value placed its fill.
    EXPECT_NEAR(
        RectOf(canvas->transform()->Find("Panel_Widgets/Slider_Volume/Fill Area/Fill"))->anchorMax().x, 0.65f,
        1e-5f);
}

}  // namespace
}  // namespace engine::ui
