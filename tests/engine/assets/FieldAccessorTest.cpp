/*
 * Checks that a component's reflected fields can be listed, looked up by name, read, written and
 * turned into text. The reflected members come from one Reflect method, so the accessors see what
 * it passes to the visitor, and in that order. An accessor is found through one object but holds
 * no tie to it: each read, write or text call is given the object to work on. The last test covers
 * the number formatting by itself.
 */
#include "engine/assets/FieldAccessor.h"

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

enum class Lane { Left, Middle, Right };

// One field per kind of value under test. The defaults are also the expected texts in the listing
// test, so changing one here means changing its row there.
struct Tunables : Behaviour {
    float playerSpeedForward = 50;
    int lives = 3;
    bool mirrored = false;
    Lane lane = Lane::Middle;
    double drift = 0.1;
    std::string label = "run";
    Vector3 offset{1, 2.5f, -3};
    Color tint{1, 0, 0, 1};
    Ref<SceneObject> target;
    AssetRef<Material> material;
    std::vector<int> steps{1, 2};
    void Reflect(FieldVisitor& v) override {
        v.Field("playerSpeedForward", playerSpeedForward);
        v.Field("lives", lives);
        v.Field("mirrored", mirrored);
        v.Field("lane", lane);
        v.Field("drift", drift);
        v.Field("label", label);
        v.Field("offset", offset);
        v.Field("tint", tint);
        v.Field("target", target);
        v.Field("material", material);
        v.Field("steps", steps);
        // Registered beside the fields so that the tests can show methods stay out of both the
        // listing and Find.
        v.Method("Reset", &Tunables::Reset);
    }
    void Reset() {}
};

TEST(FieldAccessor, ListsTheAuthoredFieldsInDeclarationOrderWithTheirTypesAndTexts) {
    Tunables t;
    struct Want {
        const char* name;
        FieldType type;
        const char* text;
    } const want[] = {
        {"playerSpeedForward", FieldType::Float, "50"},
        {"lives", FieldType::Int, "3"},
        {"mirrored", FieldType::Bool, "False"},
        {"lane", FieldType::Int, "1"},
        {"drift", FieldType::Double, "0.1"},
        {"label", FieldType::String, "run"},
        {"offset", FieldType::Vector3, "(1, 2.5, -3)"},
        {"tint", FieldType::Color, "RGBA(1, 0, 0, 1)"},
        {"target", FieldType::Object, "null"},
        {"material", FieldType::Asset, "null"},
        {"steps", FieldType::List, "[2 items]"},
    };
    const auto fields = FieldAccessor::Of(t);
    // Stops the test on a count mismatch, since the loop indexes want by the size of fields.
    ASSERT_EQ(fields.size(), std::size(want));
    for (size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(fields[i].name(), want[i].name);
        EXPECT_EQ(fields[i].type(), want[i].type);
        EXPECT_EQ(fields[i].Text(t), want[i].text);
    }
}

TEST(FieldAccessor, ReadsAndWritesByNameOnAnyTargetOfTheType) {
    Tunables a, b;
    const auto speed = FieldAccessor::Find(a, "playerSpeedForward");
    ASSERT_TRUE(speed);
    // Found through a, written to b: a must still hold 50 afterwards.
    EXPECT_TRUE(speed->Write(b, 0.1f));
    EXPECT_FLOAT_EQ(b.playerSpeedForward, 0.1f);
    EXPECT_FLOAT_EQ(a.playerSpeedForward, 50);
    // Exact comparison is right here, as the float is stored and read back without any arithmetic.
    EXPECT_EQ(std::get<float>(*speed->Read(b)), 0.1f);
    EXPECT_EQ(speed->Text(b), "0.1");

    // Enumerations read and write as their integer value.
    const auto lane = FieldAccessor::Find(a, "lane");
    // Right is the third enumerator, so its value is 2.
    EXPECT_TRUE(lane->Write(a, 2));
    EXPECT_EQ(a.lane, Lane::Right);

    // A value of another type is refused, and references have no plain value.
    EXPECT_FALSE(speed->Write(a, 7));
    // The literal 7 is an int and the field is a float, so no conversion takes place; a still has
    // its default because the earlier write went to b.
    EXPECT_FLOAT_EQ(a.playerSpeedForward, 50);
    EXPECT_FALSE(FieldAccessor::Find(a, "tint")->Write(a, 1.0f));
    EXPECT_FALSE(FieldAccessor::Find(a, "material")->Read(a));
    EXPECT_FALSE(FieldAccessor::Find(a, "target")->Write(a, 1));

    EXPECT_FALSE(FieldAccessor::Find(a, "Reset"));  // a method is not a field
    EXPECT_FALSE(FieldAccessor::Find(a, "nope"));
}

TEST(FieldAccessor, ShortestTextReadsBackAsTheSameNumber) {
    for (float f : {50.0f, 0.1f, -2.5f, 1e-7f, 3.4028235e38f, 0.3f}) {
        const std::string t = ShortestText(f);
        // Exact equality: the text must carry enough digits to restore the very same float, even
        // for the largest finite value.
        EXPECT_EQ(std::stof(t), f) << t;
    }
    EXPECT_EQ(ShortestText(50.0f), "50");
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    // The double overload; 0.1f widened to double would need more digits than "0.1".
    EXPECT_EQ(ShortestText(0.1), "0.1");
}

}  // namespace
}  // namespace engine
