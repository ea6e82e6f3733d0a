/*
 * Exercises searches, deletion, layers and geometry on small object trees, together with the arc,
 * circle and colour helpers used for drawing. The tree tests share one fixed shape with two
 * objects of the same name, which makes the search order visible. Geometry results are worked out
 * by hand and compared with a tolerance where trigonometry or interpolation is involved. Empty,
 * null and degenerate inputs are expected to give a neutral result.
 */
#include "foundation/TransformHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"
#include "foundation/RenderHelper.h"

namespace {

using engine::testing::HeadlessWorld;

// root -> a -> (x, b), root -> b. Refs, because the tests free parts of the tree.
struct Tree {
    engine::Ref<engine::SceneObject> root, a, x, ab, b;
    explicit Tree(HeadlessWorld& w) {
        root = w.Create("root");
        a = w.Create("a");
        x = w.Create("x");
        ab = w.Create("b");
        b = w.Create("b");
        // The order of these calls sets the order of the children: a comes before b under root,
        // and x before ab under a.
        a->transform()->SetParent(root->transform());
        x->transform()->SetParent(a->transform());
        ab->transform()->SetParent(a->transform());
        b->transform()->SetParent(root->transform());
    }
};

TEST(TransformHelper, FindsDepthFirstAndNamesPaths) {
    HeadlessWorld w;
    Tree t(w);
    // Depth first reaches root/a/b before root/b; a search level by level would return t.b
    // instead.
    EXPECT_EQ(BK::TransformHelper::FindChildWithName(t.root->transform(), "b"), t.ab->transform());
    // The search includes the transform it starts from.
    EXPECT_EQ(BK::TransformHelper::FindChildWithName(t.root->transform(), "root"), t.root->transform());
    EXPECT_EQ(BK::TransformHelper::FindChildWithName(t.root->transform(), "none"), nullptr);
    EXPECT_EQ(BK::TransformHelper::GetPath(t.ab->transform()), "root/a/b");
    EXPECT_EQ(BK::TransformHelper::GetPath(t.root->transform()), "root");
}

TEST(TransformHelper, DestroysChildrenAtTheEndOfTheFrameOrAtOnce) {
    HeadlessWorld w;
    Tree t(w);
    BK::TransformHelper::DestroyChildren(t.root->transform());
    // Destruction is deferred, so the reference stays valid until the frame has run; x then goes
    // along with its parent a.
    EXPECT_TRUE(t.a);
    w.Step();
    EXPECT_FALSE(t.a);
    EXPECT_FALSE(t.x);
    EXPECT_FALSE(t.b);
    EXPECT_TRUE(t.root);

    // The first tree has lost its children, so the immediate variant gets a new one. No step
    // follows, as the objects must be gone on return.
    Tree u(w);
    BK::TransformHelper::DestroyChildrenImmediate(u.a->transform());
    EXPECT_FALSE(u.x);
    EXPECT_FALSE(u.ab);
    EXPECT_EQ(u.a->transform()->childCount(), 0);
    BK::TransformHelper::DestroyChildren(nullptr);
}

TEST(TransformHelper, LayerOfAWholeSubtree) {
    HeadlessWorld w;
    Tree t(w);
    BK::TransformHelper::SetLayer(t.a->transform(), 5);
    EXPECT_EQ(t.a->layer(), 5);
    EXPECT_EQ(t.x->layer(), 5);
    EXPECT_EQ(t.ab->layer(), 5);
    // b is a sibling of a, outside the subtree, and keeps its layer.
    EXPECT_EQ(t.b->layer(), 0);
    BK::TransformHelper::MoveToLayer(t.root->transform(), 7);
    for (const auto& o : {t.root, t.a, t.x, t.ab, t.b})
        EXPECT_EQ(o->layer(), 7) << o->name();
}

TEST(TransformHelper, SignedVectorAngles) {
    using V = engine::Vector2;
    // The sign gives the direction of the turn: counter-clockwise from the first vector to the
    // second is negative, clockwise positive.
    EXPECT_FLOAT_EQ(BK::TransformHelper::VectorAngle(V(1, 0), V(0, 1)), -90);
    EXPECT_FLOAT_EQ(BK::TransformHelper::VectorAngle(V(0, 1), V(1, 0)), 90);
    EXPECT_FLOAT_EQ(BK::TransformHelper::VectorAngle(V(1, 0), V(-1, 0)), 180);
    EXPECT_FLOAT_EQ(BK::TransformHelper::VectorAngle(V(2, 2), V(1, 1)), 0);
    // A zero or nearly zero vector has no direction; the result is 0 and not NaN.
    EXPECT_EQ(BK::TransformHelper::VectorAngle(V(0, 0), V(1, 0)), 0);
    EXPECT_EQ(BK::TransformHelper::VectorAngle(V(1, 0), V(1e-6f, 0)), 0);
}

TEST(TransformHelper, CastPositionAndNearestTarget) {
    HeadlessWorld w;
    // The whole vector is scaled by 10 / 2 = 5, so 4 becomes 20.
    const engine::Vector3 cast = BK::TransformHelper::GetCastPosition({2, 4, 2}, 10);
    EXPECT_EQ(cast, engine::Vector3(10, 20, 10));

    auto at = [&](const char* name, engine::Vector3 p) {
        auto* o = w.Create(name);
        o->transform()->SetPosition(p);
        return o->transform();
    };
    engine::Transform* self = at("self", {0, 0, 0});
    engine::Transform* first = at("first", {0, 0, 2});
    engine::Transform* second = at("second", {2, 0, 0});
    engine::Transform* far = at("far", {5, 0, 0});
    // The farthest target stands first, so list order alone cannot give the answer. The other two
    // tie at distance 2, and the earlier one wins.
    std::vector<engine::Transform*> targets{far, first, second};
    EXPECT_EQ(BK::TransformHelper::GetMinDistance(self, targets), first);
    EXPECT_EQ(BK::TransformHelper::GetMinDistance(self, {}), nullptr);
}

TEST(RenderHelper, ArcCircleAndHexColor) {
    HeadlessWorld w({.quietConsole = true});
    using V = engine::Vector3;
    const V start(0, 0, 0), end(0, 0, 10);
    // The arc has height 3 and lasts 2: it is at ground level at times 0 and 2, and at time 1 it
    // is halfway along z (5) and at its full height.
    EXPECT_NEAR(BK::RenderHelper::GetProPosition(start, end, 3, 2, 0).y, 0, 1e-5);
    EXPECT_NEAR(BK::RenderHelper::GetProPosition(start, end, 3, 2, 2).y, 0, 1e-5);
    const V mid = BK::RenderHelper::GetProPosition(start, end, 3, 2, 1);
    EXPECT_NEAR(mid.y, 3, 1e-5);
    EXPECT_NEAR(mid.z, 5, 1e-5);

    // With radius 2 around (1, 2, 3), the first point lies at x = 1 + 2 = 3 and the second, a
    // quarter turn on, at z = 3 + 2 = 5.
    const auto ring = BK::RenderHelper::GetCirclePointsAroundPos(V(1, 2, 3), 2, 1.5707964f);
    ASSERT_EQ(ring.size(), 5u);  // 0, 90, 180, 270 degrees, then the first again
    EXPECT_NEAR(ring[0].x, 3, 1e-5);
    EXPECT_NEAR(ring[1].z, 5, 1e-5);
    EXPECT_EQ(ring.back(), ring.front());
    // An angle step of zero would never complete the circle, so the list is empty.
    EXPECT_TRUE(BK::RenderHelper::GetCirclePointsAroundPos(V(0), 1, 0).empty());

    // Channels are cut to whole numbers: 0.5 * 255 = 127.5 becomes 127, which is 7f.
    EXPECT_EQ(BK::RenderHelper::ToHexColor({1, 0.5f, 0}), "#ff7f00");
    EXPECT_EQ(BK::RenderHelper::ToHexColor(engine::Color::White()), "#ffffff");
}

}  // namespace
