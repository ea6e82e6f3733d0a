/*
 * Writes small JSON scenes into an asset folder and checks what the engine makes of them: live
 * objects, lists of errors, or copies. One component, Probe, carries the fields these scenes set,
 * and its single Reflect listing serves loading, checking, field names, calls by name and
 * Instantiate alike. Tests that load a scene first create a HeadlessWorld, while those that only
 * call SceneFile::Check do without one. Expected errors are compared as whole lists, so their
 * wording, order and number are all fixed here.
 */
#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

// The fields passed to Reflect can be set from JSON. awakeCount and marker are left out of it, so
// a change in them comes from a call to Awake or OnMarker and not from scene data.
class Probe : public engine::Behaviour {
public:
    int m_nCount = 0;
    float m_fSpeed = 1.5f;
    bool m_bOn = false;
    std::string m_szLabel;
    engine::Vector3 m_offset{0, 0, 0};
    engine::Color m_color = engine::Color::White();
    std::vector<int> m_ids;
    // In JSON both references are written as an object path from a root, such as
    // "Node_Move/Node_Player". The declared type decides what the path yields: the object itself
    // for m_target, the Probe on that object for m_peer.
    engine::Ref<engine::SceneObject> m_target;
    engine::Ref<Probe> m_peer;
    int awakeCount = 0;
    int marker = -1;

    void Awake() override { ++awakeCount; }
    void OnMarker(int n) { marker = n; }
    // The order of the Field calls is itself tested: FieldNames must return these nine names in
    // this sequence. OnMarker goes through Method and so must not appear among them.
    void Reflect(engine::FieldVisitor& v) override {
        v.Field("m_nCount", m_nCount);
        v.Field("m_fSpeed", m_fSpeed);
        v.Field("m_bOn", m_bOn);
        v.Field("m_szLabel", m_szLabel);
        v.Field("m_offset", m_offset);
        v.Field("m_color", m_color);
        v.Field("m_ids", m_ids);
        v.Field("m_target", m_target);
        v.Field("m_peer", m_peer);
        v.Method("OnMarker", &Probe::OnMarker);
    }
};
HUEWAVE_COMPONENT(Probe, "Test.Probe");

// The parent's references name a child that comes later in the text, so they can be resolved only
// after the child has been built. The child is inactive and its Probe sets no fields, which lets
// the load test see an object that has not woken.
const char* kLevel = R"({"objects": [
  {"name": "Node_Move", "components": [
     {"type": "Test.Probe", "m_nCount": 3, "m_fSpeed": 2.5, "m_bOn": true, "m_szLabel": "染色",
      "m_offset": [1, 2, 3], "m_color": "#FF000080", "m_ids": [7, 8], "m_target": "Node_Move/Node_Player",
      "m_peer": "Node_Move/Node_Player"}],
   "children": [{"name": "Node_Player", "layer": "Player", "active": false,
                 "components": [{"type": "Test.Probe"}]}]}
]})";

TEST(SceneFile, FieldsReferencesAndLayersLoadAsAuthored) {
    engine::testing::HeadlessWorld w;
    engine::testing::AssetFolder folder;
    folder.WriteScene("Level_1", kLevel);
    engine::Scene* s = engine::SceneManager::LoadScene("Level_1");
    ASSERT_NE(s, nullptr);
    engine::SceneObject* move = engine::SceneObject::Find("Node_Move");
    ASSERT_NE(move, nullptr);
    auto* p = move->GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    // No Step has run yet, so Awake has to happen within LoadScene, and just once.
    EXPECT_EQ(p->awakeCount, 1);
    EXPECT_EQ(p->m_nCount, 3);
    EXPECT_FLOAT_EQ(p->m_fSpeed, 2.5f);
    EXPECT_TRUE(p->m_bOn);
    EXPECT_EQ(p->m_szLabel, "染色");
    EXPECT_EQ(p->m_offset, engine::Vector3(1, 2, 3));
    // The last pair of hex digits is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(p->m_color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->m_ids, (std::vector<int>{7, 8}));
    ASSERT_TRUE(p->m_target);
    EXPECT_EQ(p->m_target->name(), "Node_Player");
    EXPECT_EQ(p->m_target->layer(), engine::LayerMask::NameToLayer("Player"));
    EXPECT_FALSE(p->m_target->activeSelf());
    ASSERT_TRUE(p->m_peer);
    EXPECT_EQ(p->m_peer->awakeCount, 0) << "inactive objects wake on activation";
    EXPECT_EQ(engine::FieldNames(*p),
              (std::vector<std::string>{"m_nCount", "m_fSpeed", "m_bOn", "m_szLabel", "m_offset", "m_color",
                                        "m_ids", "m_target", "m_peer"}));
    // The result says whether the name was found, and the marker changing from -1 to 2 shows that
    // the argument reached the method. An unknown name gives false.
    EXPECT_TRUE(engine::CallMethod(*p, "OnMarker", 2));
    EXPECT_EQ(p->marker, 2);
    EXPECT_FALSE(engine::CallMethod(*p, "Nope"));
}

TEST(SceneFile, CheckReportsEveryErrorWithFileAndObjectPath) {
    engine::testing::AssetFolder folder;
    const std::string path = folder.WriteScene("Broken", R"({"objects": [
      {"name": "A", "components": [{"type": "Test.Probe", "m_nCount": "three", "m_unknown": 1, "m_target": "A/Nope"},
                                   {"type": "Test.Missing"}],
       "children": [{"name": "B", "layer": 99, "extra": true}]}]})");
    std::vector<std::string> texts;
    for (const auto& e : engine::SceneFile::Check(path))
        texts.push_back(e.Text());
    // The order is not simply that of the text. Errors in A's own data come before those of its
    // child B, but the unresolved m_target comes last, after B, since a path can be judged only
    // when all objects are known.
    const std::vector<std::string> expected = {
        path + ": /A: Test.Probe.m_nCount: expected a 32-bit integer",
        path + ": /A: Test.Probe: unknown field 'm_unknown'",
        path + ": /A: unknown component type 'Test.Missing'",
        path + ": /A/B: unknown object member 'extra'",
        path + ": /A/B: \"layer\" must be a layer name or 0..31",
        path + ": /A: Test.Probe.m_target: no object at path 'A/Nope' in this file",
    };
    EXPECT_EQ(texts, expected);
    // rfind with start 0 can match only at the beginning, so this tests a prefix and leaves the
    // parser's own wording after it free.
    EXPECT_EQ(
        engine::SceneFile::Check(folder.WriteScene("NotJson", "{oops"))[0].message.rfind("not valid JSON", 0),
        0u);
}

// A speed that overflows to infinity makes the runner's position NaN, and the level never ends.
TEST(SceneFile, NumbersPastTheDataBoundAreRefusedNamingTheField) {
    engine::testing::AssetFolder folder;
    // 1e39 is past the largest float, about 3.4e38, while 3e38 would fit but still breaks the 1e18
    // bound. C holds -1e18, exactly on the bound, and must give no error, so the limit is
    // inclusive and applies to the magnitude. An array with one bad element gives one error that
    // quotes the whole array.
    const std::string path = folder.WriteScene("Huge", R"({"objects": [
      {"name": "A", "components": [{"type": "Test.Probe", "m_fSpeed": 1e39, "m_offset": [0, -1e30, 0]}]},
      {"name": "B", "components": [{"type": "Test.Probe", "m_fSpeed": 3e38, "m_color": [1, 1, 1e19, 1]}]},
      {"name": "C", "components": [{"type": "Test.Probe", "m_fSpeed": -1e18, "m_offset": [1e17, 0, 0]}]}]})");
    std::vector<std::string> texts;
    for (const auto& e : engine::SceneFile::Check(path))
        texts.push_back(e.objectPath + " " + e.message);
    const std::vector<std::string> expected = {
        "/A Test.Probe.m_fSpeed: expected a number of magnitude at most 1e18, not 1e+39",
        "/A Test.Probe.m_offset: expected an array of 3 numbers, each of magnitude at most 1e18, not "
        "[0,-1e+30,0]",
        "/B Test.Probe.m_fSpeed: expected a number of magnitude at most 1e18, not 3e+38",
        "/B Test.Probe.m_color: expected an array of 4 numbers, each of magnitude at most 1e18, not "
        "[1,1,1e+19,1]",
    };
    EXPECT_EQ(texts, expected);
}

TEST(SceneFile, ABadSceneLoadsWhatItCanAndTheGameGoesOn) {
    engine::testing::HeadlessWorld w({.quietConsole = true});
    engine::testing::AssetFolder folder;
    folder.WriteScene("Half",
                      R"({"objects": [{"name": "Good", "components": [{"type": "Test.Probe", "m_nCount": 1}]},
                                        {"name": "Bad", "components": [{"type": "Test.Missing"}]}]})");
    folder.WriteScene("Garbage", "not json at all");
    ASSERT_NE(engine::SceneManager::LoadScene("Half", engine::LoadSceneMode::Additive), nullptr);
    EXPECT_NE(engine::SceneObject::Find("Good"), nullptr);
    // An unknown component type costs only that component: its object is still created.
    EXPECT_NE(engine::SceneObject::Find("Bad"), nullptr);
    // Text that cannot be parsed still yields a scene, not null, and the frames stepped afterwards
    // show that the world keeps running.
    EXPECT_NE(engine::SceneManager::LoadScene("Garbage", engine::LoadSceneMode::Additive), nullptr);
    w.Step(3);
}

TEST(SceneFile, InstantiateCopiesFieldsAndPointsInnerReferencesAtTheCopy) {
    engine::testing::HeadlessWorld w;
    engine::testing::AssetFolder folder;
    folder.WriteScene("Level_1", kLevel);
    engine::SceneManager::LoadScene("Level_1");
    engine::SceneObject* original = engine::SceneObject::Find("Node_Move");
    engine::SceneObject* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, original);
    auto* p = copy->GetComponent<Probe>();
    EXPECT_EQ(p->m_szLabel, "染色");
    EXPECT_EQ(p->m_ids, (std::vector<int>{7, 8}));
    // The original has already woken once, so 1 and not 2 shows that the count was not carried
    // over and that the copy had its own Awake.
    EXPECT_EQ(p->awakeCount, 1);
    ASSERT_TRUE(p->m_target);
    // Differing from the original's target is not enough, as a reference could point at some third
    // object. The next check requires the target to lie under the copy.
    EXPECT_NE(p->m_target.get(), original->GetComponent<Probe>()->m_target.get());
    EXPECT_TRUE(p->m_target->transform()->IsChildOf(copy->transform()));
}

}  // namespace
