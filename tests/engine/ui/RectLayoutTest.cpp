/*
 * Checks how anchors, canvas scaling and layout components turn into rects on a 540 x 960 screen.
 * Tests build a UiScene, set fields on the canvas, rects or groups, and read the resulting rects
 * back. Layout groups and fitters do their work when the world steps, so their results are read
 * after Step, while anchors, sizes and scales already show in ScreenRect without one. Screen rects
 * are in pixels with y up from the bottom-left corner; rect() and the sizes set on transforms are
 * in canvas units, which differ from pixels by the canvas scale factor.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasLayout.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {
namespace {

using testing::UiScene;

// Allows a thousandth of a unit for float rounding. The checks are non-fatal, so one failing case
// reports every side that is off, labelled with the case's name.
void ExpectRect(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << what;
}

// The scale comes from two ratios, screen width over reference width and screen height over
// reference height. For a 1080 x 960 reference they are 0.5 and 1: match 0 takes the first, match
// 1 the second, and 0.5 gives their geometric mean, sqrt(0.5 * 1) = 0.7071, not the plain average
// 0.75. Expand takes the smaller ratio and Shrink the larger, whatever match says. A zero
// reference gives scale 1.
TEST(Canvas, ScaleFactorFollowsTheReferenceResolution) {
    using Mode = Canvas::ScreenMatchMode;
    struct Case {
        Vector2 reference;
        float match;
        float scale;
        Mode mode = Mode::MatchWidthOrHeight;
    };
    // Screen 540 x 960.
    const Case cases[] = {
        {{0, 0}, 0, 1},
        {{540, 960}, 0, 1},
        {{1080, 1920}, 0, 0.5f},
        {{1080, 960}, 0, 0.5f},
        {{1080, 960}, 1, 1},
        {{1080, 960}, 0.5f, 0.70710678f},
        {{1080, 960}, 7, 1},  // match clamps to 1
        // Expand keeps the whole reference on screen whatever the shape, Shrink fills the screen.
        {{1080, 960}, 1, 0.5f, Mode::Expand},
        {{540, 1920}, 0, 0.5f, Mode::Expand},
        {{1080, 960}, 0, 1, Mode::Shrink},
    };
    for (const Case& c : cases) {
        UiScene ui;
        ui.canvas->referenceResolution = c.reference;
        ui.canvas->matchWidthOrHeight = c.match;
        ui.canvas->screenMatchMode = c.mode;
        ui.world.Step();
        EXPECT_NEAR(ui.canvas->scaleFactor(), c.scale, 1e-5f) << c.reference.x << "x" << c.reference.y;
        const Rect canvasRect = ui.root()->ScreenRect();
        ExpectRect(canvasRect, Rect(0, 0, 540, 960), "the canvas covers the screen");
        // In canvas units the root is the screen divided by the scale: at 0.5 it is 540 / 0.5 =
        // 1080 wide, though it still covers 540 pixels.
        EXPECT_NEAR(ui.root()->rect().width, 540 / c.scale, 1e-2f);
    }
}

TEST(RectTransform, AnchorsPivotAndOffsetsPlaceTheRectOnScreen) {
    struct Case {
        const char* what;
        // The position is the pivot's offset from the anchors. The size is added to the span
        // between the anchors, so with stretched anchors a negative size leaves a margin.
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector2 reference;  // canvas reference resolution
        Rect screen;
    };
    // The stretched case is 540 - 20 = 520 wide and 960 - 40 = 920 high, centred, hence its corner
    // at (10, 20). The top bar hangs by its top pivot at 960 - 5 = 955, so its bottom is 955 - 30
    // = 925. On the scaled canvas the same margins are taken from 1080 x 1920 units and then
    // halved, giving 530 x 940 pixels at (5, 10).
    const Case cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {0, 0}, {220, 455, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {0, 0}, {430, 890, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {0, 0},
         {10, 20, 520, 920}},
        {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -5}, {0, 30}, {0, 0}, {0, 925, 540, 30}},
        {"pivot off centre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 50}, {0, 0}, {270, 430, 100, 50}},
        {"scaled canvas, stretched",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-20, -40},
         {1080, 1920},
         {5, 10, 530, 940}},
        {"scaled canvas, corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100},
         {200, 100},
         {1080, 1920},
         {50, 50, 100, 50}},
    };
    for (const Case& c : cases) {
        UiScene ui;
        ui.canvas->referenceResolution = c.reference;
        // Stepped before the rect exists, so the canvas has its scale; no step follows the setters
        // below, and ScreenRect must reflect them by itself.
        ui.world.Step();
        RectTransform* rt = ui.AddRect("R", {0, 0}, {0, 0});
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.position);
        ExpectRect(rt->ScreenRect(), c.screen, c.what);
        // The world position is the pivot in screen pixels at once, before any layout pass.
        EXPECT_NEAR(rt->position().x, c.screen.x + c.screen.width * c.pivot.x, 1e-3f) << c.what;
        // For the top bar this is 925 + 30 * 1 = 955, the pivot on its upper edge.
        EXPECT_NEAR(rt->position().y, c.screen.y + c.screen.height * c.pivot.y, 1e-3f) << c.what;
    }
}

TEST(RectTransform, AChildFollowsItsParentsSizeAndScale) {
    UiScene ui;
    RectTransform* panel = ui.AddRect("Panel", {0, 0}, {200, 100});
    RectTransform* child = ui.AddRect("Child", {0, 0}, {0, 0}, panel);
    child->Stretch();
    // The panel is centred on (270, 480), so its left edge is 270 - 100 = 170 and its bottom 480 -
    // 50 = 430.
    ExpectRect(child->ScreenRect(), Rect(170, 430, 200, 100), "stretched child");
    panel->SetSizeDelta({300, 100});
    ui.world.Step();
    ExpectRect(child->ScreenRect(), Rect(120, 430, 300, 100), "after the parent grew");
    // Scaling works around the pivot, here the centre: 300 x 100 becomes 600 x 200 with its corner
    // at 270 - 300 = -30 and 480 - 100 = 380. The rect is not clipped to the screen.
    panel->SetLocalScale({2, 2, 1});
    ExpectRect(child->ScreenRect(), Rect(-30, 380, 600, 200), "scaled parent");
}

TEST(RectTransform, PositionsSetThroughTheTransformMoveTheAnchoredPosition) {
    UiScene ui;
    RectTransform* rt = ui.AddRect("R", {10, 20}, {50, 50});
    rt->SetLocalPosition(rt->localPosition() + Vector3(5, 7, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(15, 27));
    ui.world.Step();  // a layout pass keeps the move
    EXPECT_EQ(rt->anchoredPosition(), Vector2(15, 27));
    rt->SetPosition({100, 200, 0});  // world = screen pixels
    ui.world.Step();
    EXPECT_NEAR(rt->ScreenRect().center().x, 100, 1e-3f);
    EXPECT_NEAR(rt->ScreenRect().center().y, 200, 1e-3f);
    // The anchor sits at the screen centre, x = 270, and the scale is 1, so the move reads back as
    // -170.
    EXPECT_NEAR(rt->anchoredPosition().x, 100 - 270, 1e-3f);
}

TEST(RectTransformUtility, ScreenPointsConvertToLocalPointsOfARect) {
    UiScene ui;
    ui.canvas->referenceResolution = {1080, 1920};  // scale 0.5
    ui.world.Step();
    RectTransform* rt = ui.AddRect("R", {100, 0}, {200, 200});
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {270 + 50, 480 + 10}, nullptr, &local));
    EXPECT_NEAR(local.x, 0, 1e-3f);  // the rect's centre is 100 units = 50 px right of the screen centre
    // Ten pixels above the centre are 10 / 0.5 = 20 canvas units.
    EXPECT_NEAR(local.y, 20, 1e-3f);
    // The rect is 200 units wide, which is 100 pixels, so its right edge lies 50 pixels from its
    // centre: 49 is inside and 51 outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {270 + 50 + 49, 480}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {270 + 50 + 51, 480}));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(nullptr, {0, 0}, nullptr, &local));
}

// A layout root with a vertical group and three children of fixed preferred sizes.
struct Stack {
    RectTransform* root;
    VerticalLayoutGroup* group;
    RectTransform* rows[3];
};

// The rows start at 10 x 10, unlike their preferred sizes, so a test can tell whether the group
// resized them. No minimum size is set, which the fitter's min size case depends on.
Stack MakeStack(UiScene& ui, Vector2 size) {
    Stack s{};
    s.root = ui.AddRect("Root", {0, 0}, size);
    s.group = s.root->gameObject()->AddComponent<VerticalLayoutGroup>();
    const Vector2 preferred[3] = {{100, 40}, {60, 20}, {80, 30}};
    // Creation order is the stacking order: rows[0] ends up on top.
    for (int i = 0; i < 3; ++i) {
        s.rows[i] = ui.AddRect("Row" + std::to_string(i), {0, 0}, {10, 10}, s.root);
        auto* e = s.rows[i]->gameObject()->AddComponent<LayoutElement>();
        e->preferredWidth = preferred[i].x;
        e->preferredHeight = preferred[i].y;
    }
    return s;
}

// Child rects relative to the root's top-left corner, y down: {left, top, width, height}.
Vector4 FromTopLeft(const RectTransform* root, const RectTransform* child) {
    const Rect r = root->ScreenRect(), c = child->ScreenRect();
    // Turns y-up screen coordinates into a distance down from the top. With a 200-high root
    // reaching from 380 to 580, a row whose upper edge is at 540 has top 40.
    return {c.x - r.x, r.yMax() - c.yMax(), c.width, c.height};
}

TEST(VerticalLayoutGroup, StacksChildrenAsItsSettingsSay) {
    struct Case {
        const char* what;
        // Control lets the group set a child's size from what it prefers; expand hands the spare
        // room to the children. With expand but no control, only the slots grow and the rows keep
        // their size.
        bool controlW, controlH, expandW, expandH;
        float spacing;
        RectOffset padding;
        TextAnchor alignment;
        Vector4 rows[3];
    };
    // Root 200 x 200; rows prefer 100x40, 60x20, 80x30 and start at 10x10. Expanding shares the spare
    // 110 (or 170) units out evenly.
    const Case cases[] = {
        {"control, expand",
         true,
         true,
         true,
         true,
         0,
         {},
         TextAnchor::UpperLeft,
         {{0, 0, 200, 230.0f / 3}, {0, 230.0f / 3, 200, 170.0f / 3}, {0, 400.0f / 3, 200, 200.0f / 3}}},
        {"control, no expand",
         true,
         true,
         false,
         false,
         0,
         {},
         TextAnchor::UpperLeft,
         {{0, 0, 100, 40}, {0, 40, 60, 20}, {0, 60, 80, 30}}},
        {"control, spacing and padding",
         true,
         true,
         false,
         false,
         5,
         {10, 20, 8, 0},
         TextAnchor::UpperLeft,
         {{10, 8, 100, 40}, {10, 53, 60, 20}, {10, 78, 80, 30}}},
        {"control, centred",
         true,
         true,
         false,
         false,
         0,
         {},
         TextAnchor::MiddleCenter,
         {{50, 55, 100, 40}, {70, 95, 60, 20}, {60, 115, 80, 30}}},
        {"no control, no expand",
         false,
         false,
         false,
         false,
         0,
         {},
         TextAnchor::UpperLeft,
         {{0, 0, 10, 10}, {0, 10, 10, 10}, {0, 20, 10, 10}}},
        {"no control, expand",
         false,
         false,
         true,
         true,
         0,
         {},
         TextAnchor::UpperLeft,
         {{0, 0, 10, 10}, {0, 200.0f / 3, 10, 10}, {0, 400.0f / 3, 10, 10}}},
        {"no control, lower right",
         false,
         false,
         false,
         false,
         2,
         {},
         TextAnchor::LowerRight,
         {{190, 166, 10, 10}, {190, 178, 10, 10}, {190, 190, 10, 10}}},
    };
    for (const Case& c : cases) {
        UiScene ui;
        Stack s = MakeStack(ui, {200, 200});
        s.group->childControlWidth = c.controlW;
        s.group->childControlHeight = c.controlH;
        s.group->childForceExpandWidth = c.expandW;
        s.group->childForceExpandHeight = c.expandH;
        s.group->spacing = c.spacing;
        s.group->padding = c.padding;
        s.group->childAlignment = c.alignment;
        ui.world.Step();
        for (int i = 0; i < 3; ++i) {
            const Vector4 got = FromTopLeft(s.root, s.rows[i]);
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(got[k], c.rows[i][k], 1e-3f) << c.what << ", row " << i;
        }
    }
}

TEST(VerticalLayoutGroup, SkipsInactiveAndIgnoredChildrenAndDisabledGroupsKeepTheLastLayout) {
    UiScene ui;
    Stack s = MakeStack(ui, {200, 200});
    s.group->childForceExpandHeight = false;
    // Two different ways out of the layout, so the third row is the only one left to place and
    // lands at the top.
    s.rows[0]->gameObject()->SetActive(false);
    s.rows[1]->gameObject()->GetComponent<LayoutElement>()->ignoreLayout = true;
    ui.world.Step();
    EXPECT_NEAR(FromTopLeft(s.root, s.rows[2]).y, 0, 1e-3f);
    s.group->SetEnabled(false);
    // A running group would now put this row first and push the third one down; its staying at 0
    // shows that the disabled group left the positions alone.
    s.rows[0]->gameObject()->SetActive(true);
    ui.world.Step();
    EXPECT_NEAR(FromTopLeft(s.root, s.rows[2]).y, 0, 1e-3f);
}

// The group reports its content's size and the fitter on the same object applies it. Preferred
// width is the widest row, 100, and preferred height the sum 40 + 20 + 30 = 90, plus two gaps of
// 10 = 110 with spacing. Minimum heights are 0, so only the gaps remain, 20. An unconstrained axis
// keeps its 200.
TEST(ContentSizeFitter, SizesTheRectToWhatItsContentReports) {
    using Fit = ContentSizeFitter::FitMode;
    struct Case {
        const char* what;
        Fit horizontal, vertical;
        float spacing;
        Vector2 size;  // of the fitted root
    };
    // Rows prefer 100x40, 60x20, 80x30 (min 0); the root starts at 200 x 200.
    const Case cases[] = {
        {"preferred both ways", Fit::PreferredSize, Fit::PreferredSize, 0, {100, 90}},
        {"preferred height with spacing", Fit::Unconstrained, Fit::PreferredSize, 10, {200, 110}},
        {"min size", Fit::MinSize, Fit::MinSize, 10, {0, 20}},
        {"unconstrained", Fit::Unconstrained, Fit::Unconstrained, 0, {200, 200}},
    };
    for (const Case& c : cases) {
        UiScene ui;
        Stack s = MakeStack(ui, {200, 200});
        s.group->childForceExpandHeight = false;
        s.group->spacing = c.spacing;
        auto* fitter = s.root->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = c.horizontal;
        fitter->verticalFit = c.vertical;
        ui.world.Step();
        EXPECT_NEAR(s.root->rect().width, c.size.x, 1e-3f) << c.what;
        EXPECT_NEAR(s.root->rect().height, c.size.y, 1e-3f) << c.what;
    }
}

TEST(ContentSizeFitter, ListContentGrowsWithRowsAndNestedFittersRunFirst) {
    UiScene ui;
    // A list content node: fits its height, stacks rows that neither are controlled nor expanded.
    RectTransform* content = ui.AddRect("Content", {0, 0}, {300, 0}, nullptr, {0.5f, 1});
    // With the pivot on the top edge, a change of height extends the list downward and leaves its
    // top in place.
    content->SetPivot({0.5f, 1});
    auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    // Rows keep the heights they have, so the list's total depends on each row being sized before
    // it is added up.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    group->spacing = 4;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 3; ++i)
        ui.AddRect("Row" + std::to_string(i), {0, 0}, {300, 50}, content);
    // A row that wraps a text: its own fitter sizes it before the list adds it up.
    RectTransform* textRow = ui.AddRect("TextRow", {0, 0}, {300, 10}, content);
    auto* text = textRow->gameObject()->AddComponent<Text>();
    text->SetText("two\nlines");
    text->fontSize = 20;
    textRow->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    // One step must settle both levels: were the list measured first, it would count the text row
    // at its initial height of 10.
    ui.world.Step();
    const float textHeight = text->preferredHeight();
    EXPECT_GT(textHeight, 40);
    EXPECT_NEAR(textRow->rect().height, textHeight, 1e-3f);
    // Three fixed rows, the text row and the three gaps between the four of them.
    EXPECT_NEAR(content->rect().height, 3 * 50 + textHeight + 3 * 4, 1e-3f);
    // Each row above takes 50 plus a gap of 4, so the text row starts 162 below the top.
    EXPECT_NEAR(FromTopLeft(content, textRow).y, 3 * 54, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
