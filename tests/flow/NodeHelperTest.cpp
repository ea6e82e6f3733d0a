/*
 * Builds a four-level chain of objects and checks that a slash-separated path is resolved one
 * direct child at a time, giving null as soon as a segment is missing.
 */
#include "flow/NodeHelper.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

TEST(NodeHelper, FollowsDirectChildrenSegmentBySegment) {
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    engine::SceneObject* root = w.Create("Root");
    engine::SceneObject* panel = w.Create("Panel");
    engine::SceneObject* button = w.Create("Button");
    engine::SceneObject* deep = w.Create("Deep");
    // The chain is Root, Panel, Button, Deep. Paths start below the root passed in, so its own
    // name is not part of them.
    panel->transform()->SetParent(root->transform());
    button->transform()->SetParent(panel->transform());
    deep->transform()->SetParent(button->transform());

    struct Case {
        const char* path;
        engine::SceneObject* expected;
    } cases[] = {
        {"Panel", panel},
        {"Panel/Button", button},
        {"Panel/Button/Deep", deep},
        {"Panel/Missing", nullptr},
        {"Button", nullptr},  // a grandchild is not a direct child
        {"Missing/Button", nullptr},
    };
    for (const Case& c : cases) {
        engine::Transform* t = MoxUtils::NodeHelper::GetNodeByPath(root->transform(), c.path);
        // A failed lookup returns null, which must not be dereferenced for its object.
        EXPECT_EQ(t ? t->gameObject() : nullptr, c.expected) << c.path;
    }
}

}  // namespace
