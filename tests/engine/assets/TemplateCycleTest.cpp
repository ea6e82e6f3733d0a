/*
 * Checks that templates which instantiate further templates while waking come to an end. Each
 * RowMaker copies its row template beneath itself, the copy's RowMaker does the same, and the
 * depth of the resulting tree shows how far the chain ran. The chains are followed both by really
 * making the objects and by SceneFile::Check reading the files, and the two must agree on whether
 * there is an error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// Makes one copy of its row template under itself as it wakes, as a list view makes its model row.
struct RowMaker : Behaviour {
    AssetRef<const TemplateFile> row;
    void Reflect(FieldVisitor& v) override { v.Field("row", row); }
    void Awake() override {
        // A null row ends a chain. Nested copies are made inside this call, one Awake within
        // another, which is why the tests can measure the depth without stepping the world.
        if (row) row->Instantiate(transform());
    }
};
HUEWAVE_COMPONENT(RowMaker, "Test.RowMaker");

// Builds a file with one object whose RowMaker names the next template: Template("A", "B") gives
// object A with row "prefabs/B.prefab.json", and an empty row is written as null. Names go in
// unescaped, so they must not contain quotes or backslashes.
std::string Template(const std::string& name, const std::string& row) {
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Test.RowMaker", "row": )" +
           (row.empty() ? std::string("null") : "\"prefabs/" + row + ".prefab.json\"") + "}]}]}";
}

// Counts the links along first children, so a lone object has depth 0 and A holding B has depth 1.
// A null object also gives 0.
int Depth(SceneObject* o) {
    int depth = 0;
    while (o && o->transform()->childCount() > 0) {
        o = o->transform()->GetChild(0)->gameObject();
        ++depth;
    }
    return depth;
}

struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> templates;  // name, the template it makes as a row
    const char* error;                                           // what check and the log say
    int depth;  // copies made inside the first one before the chain is cut
};

// For the pair, A is made, B is made inside it, and the next A would sit inside the first, so one
// inner copy remains. The sound chain makes B and C inside A, hence 2, and its null error means
// nothing may be reported.
const Case kCases[] = {
    {"itself", {{"A", "A"}}, "template made inside itself: ", 0},
    {"a pair",
     {{"A", "B"}, {"B", "A"}},
     "prefabs/A.prefab.json → prefabs/B.prefab.json → prefabs/A.prefab.json",
     1},
    {"a sound chain", {{"A", "B"}, {"B", "C"}, {"C", ""}}, nullptr, 2},
};

// A list whose row template names the list's own file (or a file that names it back) would recurse
// until the stack ends as the rows wake.
TEST(TemplateCycles, TheCopyThatWouldRecurseIsLeftOutAndCheckNamesTheChain) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        testing::AssetFolder folder;
        testing::HeadlessWorld world;
        for (const auto& [name, row] : c.templates)
            folder.Write("prefabs/" + name + ".prefab.json", Template(name, row));
        // Here the chain is entered from a scene object that is not part of the cycle, whereas the
        // later Check of A's own file enters it from within.
        const std::string scene = folder.WriteScene("Rows", Template("List", "A"));

        std::vector<std::string> logged;
        // The delegate captures the local vector by reference, so it has to be removed before the
        // vector goes away. Being attached only around InstantiateTemplate, it records nothing
        // from the Check calls below.
        auto onLog = Delegate<void(const std::string&, const std::string&, LogType)>(
            [&](const std::string& m, const std::string&, LogType type) {
                if (type == LogType::Error) logged.push_back(m);
            });
        Application::logMessageReceived.Add(onLog);
        SceneObject* made = InstantiateTemplate("prefabs/A.prefab.json");
        Application::logMessageReceived.Remove(onLog);
        ASSERT_NE(made, nullptr) << "the outer copy is made";
        EXPECT_EQ(Depth(made), c.depth);

        const std::vector<AssetError> sceneErrors = SceneFile::Check(scene);
        const std::vector<AssetError> templateErrors =
            SceneFile::Check((folder.root() / "prefabs/A.prefab.json").string());
        if (!c.error) {
            // The streamed message is evaluated only when the expectation fails, so front() is
            // never called on an empty vector.
            EXPECT_TRUE(logged.empty()) << logged.front();
            EXPECT_TRUE(sceneErrors.empty()) << sceneErrors.front().Text();
            EXPECT_TRUE(templateErrors.empty()) << templateErrors.front().Text();
            continue;
        }
        // One cut gives one message; the outer levels of the chain must not report it again as
        // they unwind.
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged[0].find(c.error), std::string::npos) << logged[0];
        for (const auto* errors : {&sceneErrors, &templateErrors}) {
            ASSERT_EQ(errors->size(), 1u);
            EXPECT_NE(errors->front().message.find(c.error), std::string::npos) << errors->front().Text();
        }
        EXPECT_EQ(sceneErrors.front().objectPath, "/List") << "the object whose field starts the chain";
    }
}

TEST(TemplateNesting, AChainDeeperThanTheCapIsCutAtTheCap) {
    testing::AssetFolder folder;
    testing::HeadlessWorld world;
    // All names differ, so no template repeats and only the cap can stop the chain. Were the cap
    // 8, T0 to T11 would be written, T0 to T7 made, and the depth would be 7, as it counts links
    // and not objects.
    const int count = TemplateFile::kMaxNesting + 4;
    for (int i = 0; i < count; ++i)
        folder.Write("prefabs/T" + std::to_string(i) + ".prefab.json",
                     Template("T" + std::to_string(i), i + 1 < count ? "T" + std::to_string(i + 1) : ""));
    SceneObject* made = InstantiateTemplate("prefabs/T0.prefab.json");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Depth(made), TemplateFile::kMaxNesting - 1);
    const std::vector<AssetError> errors =
        SceneFile::Check((folder.root() / "prefabs/T0.prefab.json").string());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("templates nested deeper than"), std::string::npos) << errors[0].Text();
}

}  // namespace
}  // namespace engine
