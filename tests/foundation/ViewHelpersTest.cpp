/*
 * Covers three helpers that read the scene or its assets: the mass of a subtree, the search for
 * tagged objects in a cone, and the sprite lookup. The first two build their objects in a
 * HeadlessWorld, with decoys that a wrong filter would let through. The sprite test reads the real
 * atlas, so renaming its coin icon breaks it.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/HeadlessWorld.h"
#include "foundation/ImageHelper.h"
#include "foundation/PhysicsHelper.h"
#include "foundation/TransformHelper.h"

namespace {

TEST(PhysicsHelper, TotalMassCountsActiveBodiesOfTheSubtree) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    engine::SceneObject* root = w.Create("Root");
    engine::SceneObject* child = w.Create("Child");
    engine::SceneObject* off = w.Create("Off");
    child->transform()->SetParent(root->transform());
    off->transform()->SetParent(root->transform());
    root->AddComponent<engine::Rigidbody>()->SetMass(2);
    child->AddComponent<engine::Rigidbody>()->SetMass(3);
    // The inactive body is by far the heaviest, so counting it by mistake would give 105 instead
    // of 2 + 3 = 5.
    off->AddComponent<engine::Rigidbody>()->SetMass(100);
    off->SetActive(false);
    EXPECT_FLOAT_EQ(BK::PhysicsHelper::GetTotalMass(root), 5.0f);
    EXPECT_FLOAT_EQ(BK::PhysicsHelper::GetTotalMass(nullptr), 0.0f);
}

TEST(TransformHelper, AroundObjectTakesTaggedCollidersInsideTheDistanceAndCone) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    engine::SceneObject* self = w.Create("Self");
    // Every rejected row fails exactly one condition and meets the others, so a wrong result
    // points at a single rule. The wide one, for example, is about 2.06 away and has the right
    // tag, but atan(2 / 0.5) is about 76 degrees.
    struct Target {
        const char* name;
        engine::Vector3 at;
        const char* tag;
        bool taken;
    } targets[] = {
        {"AheadInRange", {0, 0, 2}, "Item", true},
        {"AtTheEdge", {0, 0, 3}, "Item", true},  // distance is inclusive
        {"TooFar", {0, 0, 3.5f}, "Item", false},
        {"Behind", {0, 0, -2}, "Item", false},
        {"WideOfTheCone", {2, 0, 0.5f}, "Item", false},  // ~76 degrees off, cone half-angle 45
        {"OtherTag", {0, 0, 1}, "Untagged", false},
    };
    for (const Target& t : targets) {
        engine::SceneObject* o = w.Create(t.name);
        o->transform()->SetPosition(t.at);
        o->SetTag(t.tag);
        o->AddComponent<engine::SphereCollider>();
    }
    w.Step();
    std::vector<std::string> taken;
    for (engine::Transform* t :
         BK::TransformHelper::CalculateAroundObject(self->transform(), 3.0f, 90.0f, {"Item"}))
        taken.push_back(t->gameObject()->name());
    // Comparing vectors checks the order as well as the membership; here it matches the order of
    // creation.
    EXPECT_EQ(taken, (std::vector<std::string>{"AheadInRange", "AtTheEdge"}));
}

TEST(ImageHelper, GetSpriteFindsTheItemIconsOfTheShippedAtlas) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    EXPECT_NE(BK::ImageHelper::GetSprite("UIAtlas", "icon_coin"), nullptr);
    // A missing sprite and a missing atlas both come back as null, so callers have to test the
    // result.
    EXPECT_EQ(BK::ImageHelper::GetSprite("UIAtlas", "no_such_sprite"), nullptr);
    EXPECT_EQ(BK::ImageHelper::GetSprite("NoAtlas", "icon_coin"), nullptr);
}

}  // namespace
