// The UI lays out only when something changed: each change below, made after the UI settled, must
// show on the next frame exactly as a full layout would place it.
#include "engine/ui/LayoutState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRaycast.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiScene;

namespace {

// A list: content fitted to a stack of a text row, an image row and an empty spacer row.
struct List {
    RectTransform* content;
    VerticalLayoutGroup* group;
    Text* text;
    Image* image;
    RectTransform* spacer;
    // The rects compared between the two layouts. The spacer comes last because the destroy case
    // drops its pointer with pop_back().
    std::vector<RectTransform*> rects;
};

// The content starts with no height and has its pivot at the top, so the fitter grows it downward
// from a fixed edge. The row heights come from three sources: the text itself and two layout
// elements asking for 50 and 30.
List MakeList(UiScene& ui) {
    List l;
    l.content = ui.AddRect("Content", {0, 0}, {300, 0}, nullptr, {0.5f, 1});
    l.content->SetPivot({0.5f, 1});
    l.group = l.content->gameObject()->AddComponent<VerticalLayoutGroup>();
    l.group->childForceExpandHeight = false;
    l.content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    RectTransform* textRow = ui.AddRect("TextRow", {0, 0}, {300, 10}, l.content);
    l.text = textRow->gameObject()->AddComponent<Text>();
    l.text->SetText("one line");
    l.text->fontSize = 20;
    l.image = ui.AddImage("ImageRow", {0, 0}, {300, 50}, l.content);
    l.image->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 50;
    l.spacer = ui.AddRect("Spacer", {0, 0}, {300, 30}, l.content);
    l.spacer->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
    l.rects = {l.content, textRow, RectOf(l.image), l.spacer};
    return l;
}

// Copies the rects by value, so a later layout pass cannot alter the snapshot.
std::vector<Rect> ScreenRects(const List& l) {
    std::vector<Rect> out;
    for (RectTransform* rt : l.rects)
        out.push_back(rt->ScreenRect());
    return out;
}

// A size mismatch leaves this helper before the loop could index past the shorter list, but it
// does not end the calling test.
void ExpectSameRects(const std::vector<Rect>& a, const std::vector<Rect>& b, const std::string& what) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3f) << what << ", rect " << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3f) << what << ", rect " << i;
        EXPECT_NEAR(a[i].width, b[i].width, 1e-3f) << what << ", rect " << i;
        EXPECT_NEAR(a[i].height, b[i].height, 1e-3f) << what << ", rect " << i;
    }
}

}  // namespace

// No coordinates are written down. The frame after the change gives one set of rects, a forced
// full layout gives another, and the two must agree. A change that went unnoticed would leave old
// rects in the first set and new ones in the second.
TEST(LayoutState, EveryChangeShowsOnTheNextFrameAsAFullLayoutPlacesIt) {
    struct Case {
        const char* what;
        std::function<void(UiScene&, List&)> change;
    };
    // Several cases assign a member directly instead of calling a setter, so the layout has to
    // notice such a change without being told.
    const Case cases[] = {
        {"text set", [](UiScene&, List& l) { l.text->SetText("two\nlines"); }},
        {"text font size field", [](UiScene&, List& l) { l.text->fontSize = 40; }},
        {"group spacing field", [](UiScene&, List& l) { l.group->spacing = 12; }},
        {"layout element field",
         [](UiScene&, List& l) {
             l.spacer->gameObject()->GetComponent<LayoutElement>()->preferredHeight = 70;
         }},
        {"empty row hidden", [](UiScene&, List& l) { l.spacer->gameObject()->SetActive(false); }},
        {"image disabled", [](UiScene&, List& l) { l.image->SetEnabled(false); }},
        {"rows reordered", [](UiScene&, List& l) { l.spacer->SetSiblingIndex(0); }},
        {"row moved to the canvas", [](UiScene& ui, List& l) { l.spacer->SetParent(ui.root(), false); }},
        {"row destroyed",
         [](UiScene&, List& l) {
             // The row is gone at once, so its pointer must leave the list before ScreenRects()
             // walks it again.
             DestroyImmediate(l.spacer->gameObject());
             l.rects.pop_back();
         }},
        // The stack places its rows again: a row moved from outside goes back to its place.
        {"row moved from outside",
         [](UiScene&, List& l) {
             l.spacer->SetLocalPosition({5, 7, 0});
         }},
        {"row moved by world position",
         [](UiScene&, List& l) {
             l.spacer->SetPosition({100, 200, 0});
         }},
        {"canvas reference resolution",
         [](UiScene& ui, List&) {
             // On the 540 x 960 screen this halves the scale, so the 300-unit content becomes 150
             // px wide.
             ui.canvas->referenceResolution = {1080, 1920};
         }},
        {"screen resized", [](UiScene&, List&) { Screen::SetSize(720, 1280); }},
    };
    for (const Case& c : cases) {
        UiScene ui;
        List list = MakeList(ui);
        // Two frames settle the new scene, so that the change below is the one thing left to react
        // to.
        ui.world.Step(2);
        c.change(ui, list);
        ui.world.Step();
        const std::vector<Rect> incremental = ScreenRects(list);
        // Without this the second layout could find nothing to do, and the rects would be compared
        // with themselves.
        LayoutState::MarkDirty();
        LayoutAllCanvases();
        ExpectSameRects(incremental, ScreenRects(list), c.what);
    }
}

TEST(LayoutState, AnIdleUIIsNotLaidOutAgainAndARaycastStillFindsItsTargets) {
    UiScene ui;
    List list = MakeList(ui);
    ui.world.Step(2);
    // The generation moves on when a layout runs, so the same value three frames later means that
    // those frames were idle.
    const std::uint64_t settled = LayoutState::generation();
    ui.world.Step(3);
    EXPECT_EQ(LayoutState::generation(), settled) << "nothing changed, nothing laid out";

    // The pointer rests over the image: the event system's answer stands without new raycasts, and
    // follows the UI when the image moves away beneath it.
    const Vector2 over = RectOf(list.image)->ScreenRect().center();
    ui.world.Move(over);
    ui.world.Step(2);
    EXPECT_TRUE(ui.eventSystem->IsPointerOverGameObject());
    // The pointer stays put while the list moves up 400 units, which clears the 50-unit image from
    // under it. The earlier answer has to be dropped because the layout changed, with no mouse
    // movement to prompt it.
    list.content->SetAnchoredPosition({0, 400});
    ui.world.Step();
    // The direct raycast confirms that the spot is empty, so a true answer from the event system
    // would be a stale one.
    EXPECT_EQ(RaycastTop(over), nullptr);
    EXPECT_FALSE(ui.eventSystem->IsPointerOverGameObject());
}
