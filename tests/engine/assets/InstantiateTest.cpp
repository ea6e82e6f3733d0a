// Copies keep what code set on engine components: meshes, materials, sprites.
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Follows one renderer through copying, then through a change to the copy. The order of the checks
// matters, because calling material() gives a renderer its own material and so changes what its
// shared list holds.
TEST(InstantiateCodeState, RenderersKeepMeshAndMaterialsSetInCodeAndOwnCopiesStayApart) {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    SceneObject* garment = world.Create("Garment");
    auto* r = garment->AddComponent<MeshRenderer>();
    const std::shared_ptr<Mesh> mesh = Mesh::Quad();
    auto base = std::make_shared<Material>(Shader::Fallback());
    auto overlay = std::make_shared<Material>(Shader::Fallback());
    r->SetSharedMesh(mesh);
    r->SetSharedMaterials({base, overlay});
    // Slot 0 now holds a private copy instead of base, while slot 1 still holds overlay. This has
    // to happen before Instantiate so that the painted material is what gets copied.
    r->material()->SetFloat("_Paint", 1);  // the original's own copy

    SceneObject* copy = Instantiate(garment);
    ASSERT_TRUE(copy);
    auto* c = copy->GetComponent<MeshRenderer>();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sharedMesh(), mesh);
    ASSERT_EQ(c->sharedMaterials().size(), 2u);
    // Compared with the original's current slot 0, not with base, which that slot no longer holds.
    EXPECT_EQ(c->sharedMaterials()[0], r->sharedMaterials()[0]);
    EXPECT_EQ(c->sharedMaterials()[1], overlay);
    // Read through sharedMaterial(), which leaves the sharing in place; material() would split the
    // two renderers too early.
    EXPECT_FLOAT_EQ(c->sharedMaterial()->GetFloat("_Paint"), 1);
    // Painting the copy's own material leaves the original's alone.
    c->material()->SetFloat("_Paint", 2);
    // After the split each renderer has its own material: the copy's is painted 2 and the
    // original's stays at 1.
    EXPECT_NE(c->material(), r->material());
    EXPECT_FLOAT_EQ(r->material()->GetFloat("_Paint"), 1);
}

TEST(InstantiateCodeState, SkinnedMeshesCollidersAndSpritesSetInCodeAreKept) {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    // Created with a RectTransform so that the ui::Image added below sits on a UI object.
    SceneObject* o = World::Get().CreateObject("Icon", nullptr, std::make_unique<ui::RectTransform>());
    const std::shared_ptr<Mesh> mesh = Mesh::Cube();
    o->AddComponent<SkinnedMeshRenderer>()->SetSharedMesh(mesh);
    o->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    auto sprite = std::make_shared<ui::Sprite>();
    sprite->name = "made-in-code";
    o->AddComponent<ui::Image>()->SetSprite(sprite);

    SceneObject* copy = Instantiate(o);
    ASSERT_TRUE(copy);
    // Pointer equality: the copy refers to the same mesh object, not to a duplicate of its data.
    EXPECT_EQ(copy->GetComponent<SkinnedMeshRenderer>()->sharedMesh(), mesh);
    auto* collider = copy->GetComponent<MeshCollider>();
    EXPECT_EQ(collider->sharedMesh(), mesh);
    // Having the mesh pointer is not enough; the copied collider must also have built its
    // collision form from it.
    EXPECT_TRUE(collider->collisionMesh());
    EXPECT_EQ(copy->GetComponent<ui::Image>()->sprite(), sprite);
}

}  // namespace
}  // namespace engine
