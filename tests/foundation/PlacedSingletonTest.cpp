/*
 * Checks how a PlacedSingleton settles on one instance: a component placed in the world registers
 * itself, a second one is destroyed, and a call to Instance with none present creates one. The
 * tests place objects, step the world where a destruction has to take effect, and then ask
 * Instance who holds the role.
 */
#include "foundation/PlacedSingleton.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

namespace placedtest {

class Panel : public BK::PlacedSingleton<Panel> {};

// Its Awake does not call the base, so neither the registration nor the check for duplicates
// happens.
class Unregistered : public BK::PlacedSingleton<Unregistered> {
public:
    void Awake() override {}
};

}  // namespace placedtest

namespace {

using namespace placedtest;
using engine::testing::HeadlessWorld;

TEST(PlacedSingleton, SecondPlacedCopyDestroysItsWholeObject) {
    HeadlessWorld w;
    Panel* first = w.Create("First")->AddComponent<Panel>();
    // Refs, because the objects are freed: a raw pointer would be read after its object is gone.
    engine::Ref<engine::SceneObject> secondObject = w.Create("Second");
    engine::Ref<engine::SceneObject> child = w.Create("Child");
    // The child shows that the duplicate's whole object goes with what hangs below it, not just
    // the extra component.
    child->transform()->SetParent(secondObject->transform());
    secondObject->AddComponent<Panel>();
    w.Step();
    EXPECT_FALSE(secondObject);
    EXPECT_FALSE(child);
    EXPECT_EQ(Panel::Instance(), first);
}

TEST(PlacedSingleton, MissingInstanceIsCreatedUnderTheAppObject) {
    HeadlessWorld w;
    engine::SceneObject* app = w.Create("_AppObject");
    Panel* made = Panel::Instance();
    ASSERT_NE(made, nullptr);
    // The new object is named after its type, with a dot for "::".
    EXPECT_EQ(made->gameObject()->name(), "placedtest.Panel");
    EXPECT_EQ(made->transform()->parent(), app->transform());
    EXPECT_EQ(Panel::Instance(), made);
}

TEST(PlacedSingleton, WithoutAnAppObjectTheInstanceIsCreatedAtTheRootAndReported) {
    HeadlessWorld w({.quietConsole = true});
    std::vector<std::string> errors;
    engine::Delegate<void(const std::string&, const std::string&, engine::LogType)> rec =
        [&](const std::string& m, const std::string&, engine::LogType t) {
            if (t == engine::LogType::Error) errors.push_back(m);
        };
    engine::Application::logMessageReceived.Add(rec);
    Panel* made = Panel::Instance();
    // Detached before the test ends, since the lambda refers to the local errors.
    engine::Application::logMessageReceived.Remove(rec);
    ASSERT_NE(made, nullptr);
    // A null parent means the object sits at the root: a missing _AppObject is reported but does
    // not prevent the creation.
    EXPECT_EQ(made->transform()->parent(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("[Brelko] placedtest.Panel: no \"_AppObject\""), std::string::npos);
}

TEST(PlacedSingleton, DestroyedRecordIsSearchedAgain) {
    HeadlessWorld w;
    Panel* first = w.Create("First")->AddComponent<Panel>();
    engine::Destroy(first->gameObject());
    w.Step();
    // Gives the new instance a parent; without it the creation would log the error seen in the
    // test above.
    w.Create("_AppObject");
    Panel* next = Panel::Instance();
    ASSERT_NE(next, nullptr);
    // Compares names, not pointers: first dangles by now, and the new object could lie at the same
    // address.
    EXPECT_NE(next->gameObject()->name(), "First");
}

// The base Awake is what removes duplicates, so a subclass that overrides it must call it to stay
// unique.
TEST(PlacedSingleton, AwakeOverrideWithoutTheBaseLeavesDuplicatesAlone) {
    HeadlessWorld w;
    engine::Ref<engine::SceneObject> a = w.Create("A");
    a->AddComponent<Unregistered>();
    engine::Ref<engine::SceneObject> b = w.Create("B");
    b->AddComponent<Unregistered>();
    w.Step();
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

}  // namespace
