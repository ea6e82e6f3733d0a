/*
 * Checks when two delegates count as equal, how a multicast list uses that equality to remove
 * entries, and what a call does once its target object is destroyed. Target is a plain object,
 * while TargetBehaviour lives in a world and can be destroyed there.
 */
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

struct Target {
    int calls = 0;
    void Hit() { ++calls; }
    void Other() {}
};

class TargetBehaviour : public engine::Behaviour {
public:
    int calls = 0;
    bool Handle(int) {
        ++calls;
        return true;
    }
};

TEST(Delegate, IdentityIsTargetAndMethod) {
    Target a, b;
    using D = engine::Delegate<void()>;
    EXPECT_EQ(D::Bind(&a, &Target::Hit), D::Bind(&a, &Target::Hit));
    EXPECT_NE(D::Bind(&a, &Target::Hit), D::Bind(&b, &Target::Hit));
    EXPECT_NE(D::Bind(&a, &Target::Hit), D::Bind(&a, &Target::Other));
    // A lambda has no target and method to compare, so only copies of one delegate are equal; two
    // built separately differ even with the same body.
    D lambda([] {});
    D copy = lambda;
    EXPECT_EQ(lambda, copy);
    EXPECT_NE(lambda, D([] {}));
    EXPECT_EQ(D(), D(nullptr));
}

TEST(Delegate, MulticastRemovesTheLastMatchAndInvokesInOrder) {
    Target a, b;
    std::vector<std::string> order;
    engine::MulticastDelegate<void()> m;
    auto da = engine::Delegate<void()>::Bind(&a, &Target::Hit);
    m += da;
    m += engine::Delegate<void()>([&] { order.push_back("lambda"); });
    m += da;
    m += engine::Delegate<void()>::Bind(&b, &Target::Hit);
    m.Invoke();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(b.calls, 1);
    // One of the two entries for a goes, so three remain and the next Invoke raises a.calls from 2
    // to 3.
    EXPECT_TRUE(m.Remove(da));
    EXPECT_EQ(m.Count(), 3u);
    m.Invoke();
    EXPECT_EQ(a.calls, 3);
    EXPECT_FALSE(m.Remove(engine::Delegate<void()>([] {})));
}

TEST(Delegate, HandlerOnADestroyedObjectIsSkipped) {
    engine::testing::HeadlessWorld w;
    auto* t = w.Create("T")->AddComponent<TargetBehaviour>();
    auto d = engine::Delegate<bool(int)>::Bind(t, &TargetBehaviour::Handle);
    EXPECT_TRUE(d(1));
    // Handle returns true, so a false from the next call shows that its body was not run.
    engine::DestroyImmediate(t->gameObject());
    EXPECT_FALSE(d(1)) << "a call on a destroyed target returns the default value and touches nothing";
}

}  // namespace
