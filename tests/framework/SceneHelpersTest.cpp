/*
 * Checks a list that lays out its rows on demand and a follower that keeps its distance to a
 * target, both in headless worlds stepped by hand. The list scenes are built from JSON text, so
 * its node paths and any layout components already on the content node come in as scene data. The
 * list tests then read the enabled flags of the layout components to see in which frame a layout
 * pass runs.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/WorldInternal.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ListView.h"
#include "framework/TransformFollow.h"

namespace {

using engine::ui::ContentSizeFitter;
using engine::ui::VerticalLayoutGroup;

// A list on a scroll area; `contentComponents` goes into the content node's component list.
std::string ListScene(const std::string& contentComponents) {
    // The argument lands between the brackets of a JSON array, so it has to be empty or a
    // comma-separated run of objects without a trailing comma.
    return R"({"objects": [{"name": "Canvas", "rect": {}, "components": [{"type": "Engine.UI.Canvas"}],
      "children": [{"name": "List", "rect": {"sizeDelta": [400, 300]},
        "components": [{"type": "Engine.UI.ScrollRect"},
                       {"type": "ListView", "m_Node_Model": "Canvas/List/Model", "m_Node_Context": "Canvas/List/Content"}],
        "children": [{"name": "Content", "rect": {}, "components": [)" +
           contentComponents + R"(]},
                     {"name": "Model", "rect": {"sizeDelta": [400, 60]}}]}]}]})";
}

class ListViewTest : public ::testing::Test {
protected:
    ListView* Load(const std::string& contentComponents) {
        engine::Json doc;
        std::vector<engine::AssetError> errors;
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(
            engine::SceneFile::ParseText(ListScene(contentComponents), "list.scene.json", doc, errors));
        engine::WorldInternal::FinishBuild(
            engine::SceneFile::Build(doc, "list.scene.json", w.scene(), nullptr, errors));
        for (const auto& e : errors)
            ADD_FAILURE() << e.Text();
        return engine::FindObjectOfType<ListView>();
    }
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
};

TEST_F(ListViewTest, RowsAddedInOneFrameGetOneLayoutPassInTheNext) {
    ListView* list = Load("");
    ASSERT_TRUE(list);
    // The model only serves as the source of rows and is hidden, while the rows made from it are
    // active.
    EXPECT_FALSE(list->m_Node_Model->gameObject()->activeSelf());
    auto* fitter = list->m_contentSizeFitter.get();
    auto* group = list->m_verticalLayoutGroup.get();
    ASSERT_TRUE(fitter && group);
    // The scene text gave the content node no layout components, so these were added by the list
    // with its own settings.
    EXPECT_EQ(fitter->verticalFit, ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_FALSE(group->childControlHeight || group->childForceExpandWidth);
    EXPECT_EQ(static_cast<engine::Transform*>(list->GetComponent<engine::ui::ScrollRect>()->content.get()),
              list->m_Node_Context.get());
    w.Step();
    EXPECT_FALSE(fitter->enabled() || group->enabled());  // still: no layout

    // Three additions raise one pending update. The first step switches both layout components on,
    // the second switches them off again.
    for (int i = 0; i < 3; ++i)
        list->AddNewRow();
    EXPECT_TRUE(list->IsUpdatePending());
    w.Step();
    EXPECT_TRUE(fitter->enabled() && group->enabled());
    w.Step();
    EXPECT_FALSE(fitter->enabled() || group->enabled());
    EXPECT_EQ(list->m_Node_Context->childCount(), 3);
    EXPECT_TRUE(list->GetRowAt(2)->gameObject()->activeSelf());
    // An index equal to the row count gives null.
    EXPECT_EQ(list->GetRowAt(3), nullptr);
}

TEST_F(ListViewTest, CreateThenAddEqualsAddNewRow) {
    ListView* list = Load("");
    engine::Transform* made = list->CreateNewRow();
    EXPECT_EQ(made->parent(), nullptr);
    EXPECT_FALSE(list->IsUpdatePending());
    // Any scale other than 1 would do; it makes the reset inside AddRow visible.
    made->SetLocalScale({2, 2, 2});
    list->AddRow(made);
    EXPECT_EQ(list->GetRowAt(0), made);
    EXPECT_EQ(made->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_TRUE(list->IsUpdatePending());
}

TEST_F(ListViewTest, ExistingLayoutComponentsKeepTheirSettings) {
    ListView* list = Load(R"({"type": "Engine.UI.ContentSizeFitter", "verticalFit": 1},
                             {"type": "Engine.UI.VerticalLayoutGroup", "spacing": 12})");
    // The 1 in the scene text reads as MinSize, which differs from the PreferredSize the list
    // gives a fitter it adds itself, so an overwrite would show.
    EXPECT_EQ(list->m_contentSizeFitter->verticalFit, ContentSizeFitter::FitMode::MinSize);
    EXPECT_FLOAT_EQ(list->m_verticalLayoutGroup->spacing, 12);
    EXPECT_TRUE(list->m_verticalLayoutGroup->childControlHeight);  // not touched
    EXPECT_EQ(list->m_Node_Context->gameObject()->GetComponents<ContentSizeFitter>().size(), 1u);
}

TEST(TransformFollowTest, FollowsOnlyOnceEnabledWithTheOffsetTakenAtStart) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    auto* target = w.Create("Target");
    auto* follower = w.Create("Follower");
    target->transform()->SetPosition({5, 0, 10});
    follower->transform()->SetPosition({5, 2, 4});
    auto* follow = follower->AddComponent<TransformFollow>();
    follow->target = target->transform();
    w.Step();
    // The offset is target minus follower: (5, 0, 10) - (5, 2, 4) = (0, -2, 6).
    EXPECT_EQ(follow->off, engine::Vector3(0, -2, 6));
    target->transform()->SetPosition({7, 0, 30});
    w.Step();
    EXPECT_EQ(follower->transform()->position(), engine::Vector3(5, 2, 4));
    follow->SetEnable(true);
    w.Step();
    // The new position is target minus offset: (7, 0, 30) - (0, -2, 6) = (7, 2, 24). An offset
    // taken on enabling would be (2, -2, 26) and leave the follower where it was.
    EXPECT_EQ(follower->transform()->position(), engine::Vector3(7, 2, 24));
}

}  // namespace
