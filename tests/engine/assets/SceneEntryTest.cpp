// The keys of a component entry in scene data: its type, its enabled flag, and fields that share
// those names.
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WorldInternal.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// A joystick-like component with fields called "type" and "enabled".
struct Stick : Behaviour {
    // These two fields clash on purpose with the entry keys "type" and "enabled". The enabled
    // field also hides Behaviour::enabled(), which is why the tests call that one with its class
    // name.
    int type = 0;
    bool enabled = false;
    float radius = 1;
    // Callback counters. They are not reflected, so scene data cannot set them and a copy begins
    // with its own zeros.
    int awakes = 0, enables = 0, starts = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Reflect(FieldVisitor& v) override {
        v.Field("type", type);
        v.Field("enabled", enabled);
        v.Field("radius", radius);
    }
};
HUEWAVE_COMPONENT(Stick, "Test.Stick");

// Derives from Component and not from Behaviour, so it has no enabled flag for an entry to set.
struct PlainData : Component {
    int value = 0;
    void Reflect(FieldVisitor& v) override { v.Field("value", value); }
};
HUEWAVE_COMPONENT(PlainData, "Test.PlainData");

class SceneEntries : public ::testing::Test {
protected:
    // Wraps one component entry in a scene with a single object named Pad, builds it into the test
    // world and finishes the build. Returns null if no object was built or Pad has no Stick. The
    // pointer belongs to the world, so it is good only while the fixture lives.
    Stick* Load(const std::string& entry, std::vector<AssetError>& errors) {
        const std::string text = R"({"objects": [{"name": "Pad", "components": [)" + entry + "]}]}";
        auto built = SceneFile::Build(Json::parse(text), "pad.scene.json", world.scene(), nullptr, errors);
        WorldInternal::FinishBuild(built);
        return built.empty() ? nullptr : built[0]->GetComponent<Stick>();
    }
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
};

TEST_F(SceneEntries, DollarKeysLetFieldsNamedTypeAndEnabledBeAuthored) {
    std::vector<AssetError> errors;
    // With the dollar keys present, the plain "type" and "enabled" go to the fields: type becomes
    // 2, and the field and the flag are both true.
    Stick* s =
        Load(R"({"$type": "Test.Stick", "$enabled": true, "type": 2, "enabled": true, "radius": 3})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->type, 2);
    EXPECT_TRUE(s->enabled);
    EXPECT_TRUE(s->Behaviour::enabled());
    EXPECT_FLOAT_EQ(s->radius, 3);
}

TEST_F(SceneEntries, PlainKeysNameTheComponentAndItsFlagAndLeaveSameNamedFieldsAlone) {
    std::vector<AssetError> errors;
    Stick* s = Load(R"({"type": "Test.Stick", "enabled": false, "radius": 3})", errors);
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    ASSERT_TRUE(s);
    // The plain key was used up as the component's type name, so the field keeps its default of 0.
    EXPECT_EQ(s->type, 0);
    EXPECT_FALSE(s->enabled);
    EXPECT_FALSE(s->Behaviour::enabled());
    world.Step();
    // Awake runs on an active object whatever the flag; enabling and starting wait for the flag.
    EXPECT_EQ(s->awakes, 1);
    EXPECT_EQ(s->enables, 0);
    EXPECT_EQ(s->starts, 0);
    // Turns on the flag, not the field of the same name; the next step then brings both counters
    // to 1.
    s->SetEnabled(true);
    world.Step();
    EXPECT_EQ(s->enables, 1);
    EXPECT_EQ(s->starts, 1);
}

TEST_F(SceneEntries, BadFlagsAreReportedWithTheObjectPath) {
    // Each entry holds a single mistake, since the loop expects exactly one error for it.
    struct Case {
        const char* entry;
        const char* says;
    } const cases[] = {
        {R"({"type": "Test.Stick", "enabled": "no"})", "\"enabled\" must be true or false"},
        {R"({"type": "Test.PlainData", "enabled": false})", "Test.PlainData: has no enabled flag"},
        {R"({"$type": 3})", "a component needs a \"type\" text"},
        {R"({"$type": "Test.Stick", "kind": 1})", "unknown field 'kind'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string text =
            R"({"objects": [{"name": "Pad", "components": [)" + std::string(c.entry) + "]}]}";
        const auto errors = SceneFile::CheckText(text, "pad.scene.json");
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 matches only at the start, so this checks that the text begins
        // with the file and the object path.
        EXPECT_EQ(errors[0].Text().rfind("pad.scene.json: /Pad: ", 0), 0u) << errors[0].Text();
        EXPECT_NE(errors[0].Text().find(c.says), std::string::npos) << errors[0].Text();
    }
}

TEST_F(SceneEntries, CopiesKeepFieldsNamedTypeAndTheEnabledFlag) {
    std::vector<AssetError> errors;
    // A mix of both styles: "$type" frees "type" for the field, while "enabled" without "$enabled"
    // still sets the flag.
    Stick* s = Load(R"({"$type": "Test.Stick", "enabled": false, "type": 2, "radius": 3})", errors);
    ASSERT_TRUE(s);
    SceneObject* copy = Instantiate(s->gameObject());
    ASSERT_TRUE(copy);
    Stick* c = copy->GetComponent<Stick>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->type, 2);
    EXPECT_FLOAT_EQ(c->radius, 3);
    EXPECT_FALSE(c->Behaviour::enabled());
    // The copy must carry the flag over before its callbacks run; if it were switched off
    // afterwards, OnEnable would already have been counted.
    EXPECT_EQ(c->enables, 0);
}

}  // namespace
}  // namespace engine
