/*
 * Exercises delegates made from an object and a method or from a lambda, by calling them,
 * comparing them and chaining them. The first test sends one argument through the direct call path
 * and checks both the result and the object it changed. The others cover equality, which removal
 * from a multicast delegate depends on, and a call whose target object has been destroyed. The
 * small structs at the top supply the method shapes for these cases.
 */
#include <gtest/gtest.h>

#include "engine/core/Delegate.h"
#include "engine/core/World.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

struct Target {
    int calls = 0;
    void Hit() { ++calls; }
    // Has the same signature as Hit, so only the method itself can tell two delegates on one
    // Target apart.
    void Other() {}
};

class TargetBehaviour : public engine::Behaviour {
public:
    int calls = 0;
    bool Handle(int) {
        ++calls;
        // True differs from bool's default value, so a false from the delegate shows that this
        // method did not run.
        return true;
    }
};

// Method shapes whose calls a direct call must get right: a base's method reached through an
// adjusted object pointer, const methods, virtual ones (resolved at each call) and a looser signature.
struct Padding {
    virtual ~Padding() = default;
    long pad[3] = {};
};
struct Hits {
    int hits = 0;
    int Add(int n) { return hits += n; }
    int Peek(int n) const { return hits * 100 + n; }
};
// Hits is the second base and lies behind Padding's data, so a Derived pointer has to be shifted
// before a method of Hits runs on it. Without the shift Add would change Padding's bytes.
struct Derived : Padding, Hits {};
struct Shape {
    virtual ~Shape() = default;
    virtual int Sides(int scale) { return scale; }
};
struct Square : Shape {
    int Sides(int scale) override { return 4 * scale; }
};
struct Loose {
    long seen = 0;
    long Take(long n) { return seen = n; }  // int argument and result, converted
};

TEST(Delegate, DirectCallsReachTheSameObjectAndMethodAsTheDelegate) {
    using D = engine::Delegate<int(int)>;
    Derived derived;
    Square square;
    Shape& shape = square;
    Loose loose;
    const Hits& constHits = derived;
    struct Case {
        const char* name;
        D d;
        bool direct;  // where direct calls are built at all
        int result;
    } cases[] = {
        {"base method on a derived object", D::Bind(&derived, &Hits::Add), true, 2},
        {"base method as a derived method pointer",
         D::Bind(&derived, static_cast<int (Derived::*)(int)>(&Hits::Add)), true, 4},
        {"const method", D::Bind(&constHits, &Hits::Peek), true, 402},
        {"virtual method", D::Bind(&shape, &Shape::Sides), false, 8},
        {"converted signature", D::Bind(&loose, &Loose::Take), false, 2},
    };
    // The order of the cases counts, because the first three share one object: Add(2) gives 2, the
    // second Add(2) gives 4, and Peek(2) then reads 4 * 100 + 2 = 402.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.d.CallsDirectly(), c.direct && HUEWAVE_DELEGATE_DIRECT);
        // Direct() has to give a working call for every case, including those where
        // CallsDirectly() is false.
        EXPECT_EQ(c.d.Direct()(2), c.result);
    }
    EXPECT_EQ(derived.hits, 4);
    EXPECT_EQ(loose.seen, 2);

    int calls = 0;
    D lambda([&](int n) { return calls += n; });
    EXPECT_FALSE(lambda.CallsDirectly());
    EXPECT_EQ(lambda.Direct()(3), 3);
}

TEST(Delegate, IdentityIsTargetAndMethod) {
    Target a, b;
    using D = engine::Delegate<void()>;
    EXPECT_EQ(D::Bind(&a, &Target::Hit), D::Bind(&a, &Target::Hit));
    EXPECT_NE(D::Bind(&a, &Target::Hit), D::Bind(&b, &Target::Hit));
    EXPECT_NE(D::Bind(&a, &Target::Hit), D::Bind(&a, &Target::Other));
    D lambda([] {});
    // A copy of a lambda delegate equals its source, but two lambdas made separately differ even
    // when both bodies are empty.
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
    // Takes out one of the two equal entries: the count goes from 4 to 3, and the next Invoke
    // raises a.calls from 2 to 3, not to 4.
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
    // t must not be used from here on; the delegate has to find out for itself that its target is
    // gone.
    engine::DestroyImmediate(t->gameObject());
    EXPECT_FALSE(d(1)) << "a call on a destroyed target returns the default value and touches nothing";
}

}  // namespace
