/*
 * Registers factories under names for a small Shape hierarchy and checks creating, looking up and
 * listing them. Sides() tells which factory made an object.
 */
#include <gtest/gtest.h>

#include "engine/assets/TypeRegistry.h"

namespace {

struct Shape {
    virtual ~Shape() = default;
    virtual int Sides() const = 0;
};
struct Triangle : Shape {
    int Sides() const override { return 3; }
};
struct Square : Shape {
    int Sides() const override { return 4; }
};

TEST(TypeRegistry, ANameMakesTheFirstTypeRegisteredForItAndASecondIsRefused) {
    using Shapes = engine::TypeRegistry<Shape>;
    EXPECT_TRUE(Shapes::Register("Test.Shape", [] { return std::make_unique<Triangle>(); }));
    // The refusal must also leave the first factory in place: Create below still gives 3 sides,
    // not the 4 of Square.
    EXPECT_FALSE(Shapes::Register("Test.Shape", [] { return std::make_unique<Square>(); }));
    EXPECT_TRUE(Shapes::Register("Test.Other", [] { return std::make_unique<Square>(); }));
    ASSERT_TRUE(Shapes::Has("Test.Shape"));
    EXPECT_EQ(Shapes::Create("Test.Shape")->Sides(), 3);
    EXPECT_EQ(Shapes::Create("Test.Missing"), nullptr);
    EXPECT_EQ(Shapes::TypeNames(), (std::vector<std::string>{"Test.Other", "Test.Shape"}));
}

}  // namespace
