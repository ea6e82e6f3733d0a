/*
 * Builds small scenes from JSON text and checks that authored colliders work in physics queries
 * and steps. Json::parse feeds SceneFile::Build, which creates the objects and fills an error
 * list, and WorldInternal::FinishBuild then completes them before anything is queried. One test
 * follows a valid mesh and a trigger box through a line cast and a contact count. The other names
 * a mesh that cannot be loaded and expects one reported error and a collider that nothing hits.
 */
#include <gtest/gtest.h>

#include "engine/assets/SceneFile.h"
#include "engine/core/Application.h"
#include "engine/core/LayerMask.h"
#include "engine/core/WorldInternal.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// The colliders as a level file writes them: the shipped garment mesh on a kinematic body, and a
// trigger gate cutting through it.
TEST(SceneColliders, AuthoredCollidersLoadFromASceneFileAndWork) {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    const Json doc = Json::parse(R"({"objects": [
        {"name": "Garment", "layer": "Player", "components": [
            {"type": "Engine.MeshCollider", "mesh": "meshes/Garment.gltf"},
            {"type": "Engine.Rigidbody", "isKinematic": true, "useGravity": false, "mass": 2.5}]},
        {"name": "Gate", "components": [
            {"type": "Engine.BoxCollider", "isTrigger": true, "center": [0, 0, 0], "size": [40, 40, 0.2]}]}]})");
    std::vector<AssetError> errors;
    std::vector<SceneObject*> built =
        SceneFile::Build(doc, "colliders.scene.json", world.scene(), nullptr, errors);
    WorldInternal::FinishBuild(built);
    // errors.front() is evaluated only when the assertion fails, that is when the list has an
    // entry, so it is not called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    SceneObject* garment = built[0];
    auto* mesh = garment->GetComponent<MeshCollider>();
    ASSERT_TRUE(mesh && mesh->sharedMesh());
    EXPECT_FLOAT_EQ(garment->GetComponent<Rigidbody>()->mass(), 2.5f);
    EXPECT_TRUE(garment->GetComponent<Rigidbody>()->isKinematic());
    auto* gate = built[1]->GetComponent<BoxCollider>();
    EXPECT_TRUE(gate->isTrigger());
    EXPECT_FLOAT_EQ(gate->size().x, 40.0f);

    // The Garment entry writes no position, so the centre of the mesh's own bounds serves directly
    // as a world point. The segment below runs 5 units either side of it along z.
    const Vector3 centre = mesh->sharedMesh()->bounds.center;
    RaycastHit hit;
    // The gate entry names no layer, so the Player mask is meant to leave the garment as the one
    // candidate even where the gate lies on the segment.
    ASSERT_TRUE(Physics::Linecast(centre - Vector3(0, 0, 5), centre + Vector3(0, 0, 5), hit,
                                  LayerMask::GetMask("Player")));
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_GT(hit.textureCoord.x, 0.0f);
    EXPECT_LT(hit.textureCoord.x, 1.0f);
    world.Step();
    // The one contact is the garment meeting the gate. It is read after a step because the line
    // cast above does not advance the simulation.
    EXPECT_EQ(PhysicsWorld::Get().contactCount(), 1u);
}

TEST(SceneColliders, AMissingMeshAssetIsReportedAndTheColliderStaysEmpty) {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    const Json doc = Json::parse(R"({"objects": [{"name": "Cloth", "components": [
        {"type": "Engine.MeshCollider", "mesh": "meshes/Nope.gltf"}]}]})");
    std::vector<AssetError> errors;
    std::vector<std::string> logged;
    Delegate<void(const std::string&, const std::string&, LogType)> onLog =
        [&](const std::string& m, const std::string&, LogType) { logged.push_back(m); };
    Application::logMessageReceived.Add(onLog);
    WorldInternal::FinishBuild(SceneFile::Build(doc, "cloth.scene.json", world.scene(), nullptr, errors));
    // The handler captures the local list by reference, so it must not stay subscribed once this
    // test has returned.
    Application::logMessageReceived.Remove(onLog);
    EXPECT_TRUE(logged.empty());
    // A fatal check, because the lines below index errors[0].
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].Text().find("cloth.scene.json: /Cloth: Engine.MeshCollider.mesh"), std::string::npos);
    EXPECT_NE(errors[0].Text().find("Nope.gltf"), std::string::npos);
    world.Step();
    // The ray passes through the origin, where an object with no written position sits, so a
    // leftover shape there would be hit.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}));
}

}  // namespace
}  // namespace engine
