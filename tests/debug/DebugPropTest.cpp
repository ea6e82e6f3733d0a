/*
 * Checks a record that ties one named field of a component to a value kept in Prefs under
 * DebugProp_ plus the field's name. Building a record reads the store and sets the field; updating
 * it from text parses the text and writes both the field and the store. The fixture empties the
 * store before a test, so a test stores what it needs first and builds its records after. Numbers
 * and enums take part in this, while colours and asset paths are shown but left alone.
 */
#include "debug/DebugProp.h"

#include <gtest/gtest.h>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/InputField.h"

namespace {

using PanelDebugCode::DebugProp;

// The fixed numbers matter: the store holds an enum as its integer, so a stored 1 has to come back
// as Mode::B.
enum class Mode : int { A = 0, B = 1 };

// A component with one field of each kind a tunables component may carry.
class Tunables : public engine::Behaviour {
public:
    float speed = 0.3f;
    int count = 3;
    Mode mode = Mode::A;
    engine::Color tint{1, 0, 0, 1};
    std::string material = "materials/Unlit.mat.json";
    void Reflect(engine::FieldVisitor& v) override {
        // These names are what a record looks up and what its store key is built from, so renaming
        // one here means changing the tests' strings too.
        v.Field("speed", speed);
        v.Field("count", count);
        v.Field("mode", mode);
        v.Field("tint", tint);
        v.Field("material", material);
    }
};

class DebugPropTest : public ::testing::Test {
protected:
    engine::testing::HeadlessWorld w{{.quietConsole = true}};
    Tunables* t = w.Create("Config")->AddComponent<Tunables>();
    // Stored values are not part of the fixture's world, so an override left by one test would be
    // applied to the next one's records.
    void SetUp() override { engine::Prefs::DeleteAll(); }
};

TEST_F(DebugPropTest, BuildingARecordAppliesTheStoredOverrideAtOnce) {
    engine::Prefs::SetFloat("DebugProp_speed", 0.9f);
    engine::Prefs::SetInt("DebugProp_count", 7);
    engine::Prefs::SetInt("DebugProp_mode", 1);  // enums travel as integers
    DebugProp speed("speed", t), count("count", t), mode("mode", t);
    EXPECT_FLOAT_EQ(t->speed, 0.9f);
    EXPECT_EQ(t->count, 7);
    EXPECT_EQ(t->mode, Mode::B);
    EXPECT_EQ(speed.GetName(), "speed");
}

// The level's log says which stored values change how it plays, and which it could not use.
TEST_F(DebugPropTest, LoadSaysWhatAStoredValueDid) {
    engine::Prefs::SetFloat("DebugProp_speed", 0.9f);
    engine::Prefs::SetString("DebugProp_count", "seven");
    engine::Prefs::SetInt("DebugProp_mode", 0);  // the authored value: nothing changes
    DebugProp speed("speed", t), count("count", t), mode("mode", t), tint("tint", t);
    EXPECT_EQ(speed.loadNote(), "stored DebugProp_speed overrides speed: 0.9 instead of 0.3");
    EXPECT_FALSE(speed.loadRefused());
    EXPECT_EQ(count.loadNote(), "stored DebugProp_count is a text, not a number; count keeps 3");
    EXPECT_TRUE(count.loadRefused());
    EXPECT_EQ(t->count, 3);
    EXPECT_EQ(mode.loadNote(), "");
    EXPECT_EQ(tint.loadNote(), "") << "a colour has no stored value";
}

TEST_F(DebugPropTest, WithoutAStoredValueTheAuthoredValueStays) {
    DebugProp speed("speed", t);
    EXPECT_FLOAT_EQ(t->speed, 0.3f);
    EXPECT_FALSE(engine::Prefs::HasKey("DebugProp_speed"));
}

TEST_F(DebugPropTest, UpdateParsesStoresAndFallsBackToZero) {
    struct Case {
        const char* field;
        const char* text;
        float expected;
    } cases[] = {
        {"speed", "1.25", 1.25f}, {"speed", "abc", 0.0f},  // letters: the field and the store get 0
        {"speed", " 2 ", 2.0f},   {"count", "12", 12.0f}, {"count", "1.5", 0.0f},  // not an integer
        {"speed", "1e38", 0.0f},  // a float, but the runner's sums would overflow
    };
    // The cases share one component and one store, so a case starts from what the last one left:
    // "1.5" finds count at 12 and must replace it with 0, neither keeping 12 nor cutting the text
    // down to 1.
    for (const Case& c : cases) {
        DebugProp p(c.field, t);
        p.UpdateFromText(c.text);
        std::string key = std::string("DebugProp_") + c.field;
        if (std::string(c.field) == "speed") {
            EXPECT_FLOAT_EQ(t->speed, c.expected) << c.text;
            // The default of -1 tells a stored 0 from a key that was never written.
            EXPECT_FLOAT_EQ(engine::Prefs::GetFloat(key, -1), c.expected) << c.text;
        } else {
            EXPECT_EQ(t->count, static_cast<int>(c.expected)) << c.text;
            EXPECT_EQ(engine::Prefs::GetInt(key, -1), static_cast<int>(c.expected)) << c.text;
        }
    }
    // flushed: a fresh load from the data folder still has it
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("DebugProp_count", -1), 0);
}

TEST_F(DebugPropTest, ColourAndAssetFieldsLoadAndStoreNothing) {
    // A number stored under a colour's key must not reach the colour when the record is built.
    engine::Prefs::SetFloat("DebugProp_tint", 5);
    struct Case {
        const char* field;
        const char* text;  // what the panel shows
    } cases[] = {{"tint", "RGBA(1, 0, 0, 1)"}, {"material", "materials/Unlit.mat.json"}, {"missing", ""}};
    for (const Case& c : cases) {
        DebugProp p(c.field, t);
        p.UpdateFromText("3");
        EXPECT_EQ(p.TextValue(), c.text) << c.field;
    }
    EXPECT_EQ(t->tint, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(t->material, "materials/Unlit.mat.json");
    EXPECT_FALSE(engine::Prefs::HasKey("DebugProp_material"));
}

TEST_F(DebugPropTest, ClearPrefsKeepsTheFieldAndTheNextBuildKeepsTheAuthoredValue) {
    DebugProp p("speed", t);
    p.UpdateFromText("0.75");
    p.clearPrefs();
    EXPECT_FLOAT_EQ(t->speed, 0.75f);
    EXPECT_FALSE(engine::Prefs::HasKey("DebugProp_speed"));
    // A second component starts from the authored 0.3; had the key survived, building its record
    // would have set 0.75.
    Tunables* fresh = w.Create("Config2")->AddComponent<Tunables>();
    DebugProp again("speed", fresh);
    EXPECT_FLOAT_EQ(fresh->speed, 0.3f);
}

TEST_F(DebugPropTest, InputFieldShowsAndSetsTheValue) {
    auto* input = w.Create("Input")->AddComponent<engine::ui::InputField>();
    DebugProp p("speed", t);
    p.SetTextValue(*input);
    EXPECT_EQ(input->text(), "0.3");
    input->SetText("4.5");
    p.UpdateFromInputField(*input);
    EXPECT_FLOAT_EQ(t->speed, 4.5f);
}

TEST_F(DebugPropTest, ARecordWhoseTargetIsGoneDoesNothing) {
    DebugProp p("speed", t);
    // The record now outlives its component, so t must not be read from here on; updating and
    // loading both have to notice that the target is gone.
    engine::DestroyImmediate(t->gameObject());
    p.UpdateFromText("2");
    p.Load();
    EXPECT_FALSE(engine::Prefs::HasKey("DebugProp_speed"));
    EXPECT_EQ(p.TextValue(), "");
}

}  // namespace
