/*
 * Checks asset references held in component fields, from the path in a scene file to the loaded
 * object. The fixture sets up a temporary asset root and a headless world, and builds scenes from
 * JSON text whose objects carry a component with one field for each kind of reference under test.
 * The tests cover sharing of loaded assets between objects, the wording of errors for bad paths
 * and values, and loading again after a failure. Assets are compared by pointer, so they show
 * identity and not just equal content.
 */
#include "engine/assets/AssetRef.h"

#include <gtest/gtest.h>

#include "engine/animation/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldInternal.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/timeline/TimelineAsset.h"

namespace engine {
namespace {

// Has a field of each reference type, plus a list, so that a scene file can fill them through
// Reflect. The names given to Field are the JSON keys, and they also appear in the error texts.
struct AssetHolder : Behaviour {
    AssetRef<Material> material;
    AssetRef<Texture2D> texture;
    AssetRef<Mesh> mesh;
    AssetRef<const TimelineAsset> timeline;
    AssetRef<const AnimatorController> animator;
    AssetRef<const TemplateFile> itemTemplate;
    std::vector<AssetRef<Texture2D>> textures;
    void Reflect(FieldVisitor& v) override {
        v.Field("material", material);
        v.Field("texture", texture);
        v.Field("mesh", mesh);
        v.Field("timeline", timeline);
        v.Field("animator", animator);
        v.Field("itemTemplate", itemTemplate);
        v.Field("textures", textures);
    }
};
// Registers the type under the name that the scene texts below use as "type"; without it they
// could not create the component.
HUEWAVE_COMPONENT(AssetHolder, "Test.AssetHolder");

class AssetRefs : public ::testing::Test {
protected:
    // Adds the two kinds of file that the copied folders do not contain. The coin refers to a
    // material that is among the copies.
    void SetUp() override {
        folder.Write("timelines/Intro.timeline.json", R"({"tracks": []})");
        folder.Write("prefabs/Coin.prefab.json",
                     R"({"objects": [{"name": "Coin", "components": [{"type": "Engine.MeshRenderer",
                         "mesh": "builtin:Cube", "materials": ["materials/Unlit.mat.json"]}]}]})");
    }
    // Creates the objects in the test world and then finishes them; both steps are needed before a
    // test uses the result. Load problems are added to errors, while text that is not valid JSON
    // throws from parse. The tests rely on the objects coming back in document order.
    std::vector<SceneObject*> Build(const std::string& text, std::vector<AssetError>& errors) {
        auto built = SceneFile::Build(Json::parse(text), "a.scene.json", world.scene(), nullptr, errors);
        WorldInternal::FinishBuild(built);
        return built;
    }
    // Declared before the world, so the asset root is set when the world starts and is put back,
    // with the folder deleted, after the world has gone.
    testing::AssetFolder folder{std::vector<std::string>{"shaders", "materials", "textures", "animators"}};
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
};

TEST_F(AssetRefs, EveryKindResolvesAndTwoObjectsShareOneCachedAsset) {
    const char* holder = R"({"type": "Test.AssetHolder", "material": "materials/Unlit.mat.json",
        "texture": "textures/Stripes.png", "mesh": "builtin:Quad",
        "timeline": "timelines/Intro.timeline.json", "animator": "animators/Girl.animator.json",
        "itemTemplate": "prefabs/Coin.prefab.json", "textures": ["textures/Stripes.png", null]})";
    std::vector<AssetError> errors;
    // Both objects get the same component text, so A and B ask for identical paths and must end up
    // with the same assets.
    auto built = Build(std::string(R"({"objects": [{"name": "A", "components": [)") + holder +
                           R"(]}, {"name": "B", "components": [)" + holder + "]}]}",
                       errors);
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    auto* a = built[0]->GetComponent<AssetHolder>();
    auto* b = built[1]->GetComponent<AssetHolder>();
    ASSERT_TRUE(a->material && a->texture && a->mesh && a->timeline && a->animator && a->itemTemplate);
    // Equal addresses mean the second object got the cached asset and not a second copy.
    EXPECT_EQ(a->material.get(), b->material.get());
    EXPECT_EQ(a->texture.get(), b->texture.get());
    EXPECT_EQ(a->timeline.get(), b->timeline.get());
    EXPECT_EQ(a->animator.get(), b->animator.get());
    EXPECT_EQ(a->itemTemplate.get(), b->itemTemplate.get());
    EXPECT_EQ(a->material.path(), "materials/Unlit.mat.json");
    // The null entry keeps its place in the list as an empty reference; it is neither dropped nor
    // reported as an error.
    ASSERT_EQ(a->textures.size(), 2u);
    // The cache is shared across fields too: a list entry and a single field with the same path
    // hold one texture.
    EXPECT_EQ(a->textures[0].get(), a->texture.get());
    EXPECT_FALSE(a->textures[1]);

    // The public texture load hands out the same cached image.
    std::string error;
    EXPECT_EQ(Texture2D::Load("textures/Stripes.png", &error), a->texture.get());

    // The reference holds a template, not a scene object, so an instance has to be made before its
    // components can be looked at.
    SceneObject* coin = a->itemTemplate->Instantiate();
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_TRUE(coin->GetComponent<MeshRenderer>()->sharedMesh());
}

TEST_F(AssetRefs, EveryFaultNamesTheFileTheObjectPathAndTheField) {
    // The value is raw JSON, which lets rows hold a number or an object as well as a quoted path.
    // The rows cover missing files, a path that leaves the assets, and values of the wrong form.
    struct Case {
        const char* field;
        const char* value;
        const char* says;
    };
    const Case cases[] = {
        {"material", R"("materials/Nope.mat.json")", "material 'materials/Nope.mat.json'"},
        {"texture", R"("textures/Nope.png")", "image file not found"},
        {"mesh", R"("meshes/Nope.gltf")", "file not found"},
        {"timeline", R"("timelines/Nope.timeline.json")", "timeline 'timelines/Nope.timeline.json'"},
        {"animator", R"("animators/Nope.animator.json")", "animator 'animators/Nope.animator.json'"},
        {"itemTemplate", R"("prefabs/Nope.prefab.json")", "cannot open the file"},
        {"material", R"("../outside.mat.json")", "not a plain relative asset path"},
        {"texture", "12", "expected a texture asset path, or null"},
        {"material", R"({"$asset": 0})", "only for copies"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The component sits on a child object, so the error has to give the whole path /Root/Item
        // and not just the object's own name.
        const std::string text = std::string(R"({"objects": [{"name": "Root", "children": [{"name": "Item",
            "components": [{"type": "Test.AssetHolder", ")") +
                                 c.field + "\": " + c.value + "}]}]}]}";
        // Runs the same text through the checker and through a real build, and holds both to the
        // same expectations. The lambda is called on the spot to turn Build's output parameter
        // into a value for the list.
        for (const auto& errors : {SceneFile::CheckText(text, "a.scene.json"), [&] {
                                       std::vector<AssetError> e;
                                       Build(text, e);
                                       return e;
                                   }()}) {
            // One fault must give one error; this also protects the errors[0] that follows.
            ASSERT_EQ(errors.size(), 1u);
            const std::string t = errors[0].Text();
            // rfind with start position 0 can match at the beginning alone, so this tests that the
            // text starts with file, object path and field.
            EXPECT_EQ(t.rfind(std::string("a.scene.json: /Root/Item: Test.AssetHolder.") + c.field, 0), 0u)
                << t;
            EXPECT_NE(t.find(c.says), std::string::npos) << t;
        }
    }
}

TEST_F(AssetRefs, AFailedLoadLeavesTheReferenceEmptyAndAReloadFindsTheFileOnceItExists) {
    AssetRef<const TimelineAsset> ref;
    std::string error;
    EXPECT_FALSE(ref.Load("timelines/Later.timeline.json", error));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(error.empty());
    // The same path is asked for again once the file exists, so a failed load must not be
    // remembered as a lasting result.
    folder.Write("timelines/Later.timeline.json", R"({"tracks": []})");
    EXPECT_TRUE(ref.Load("timelines/Later.timeline.json", error)) << error;
    EXPECT_TRUE(ref);
    EXPECT_TRUE(ref.Load("", error));
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
