#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// A 2 x 2 quad on y = 0 from (0, 0) to (2, 2) in x/z, UV (x/2, z/2), as two triangles.
std::shared_ptr<Mesh> KnownQuad() {
    return Mesh::FromArrays({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, {0, 2, 1, 0, 3, 2},
                            {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

class Raycast : public ::testing::Test {
protected:
    testing::HeadlessWorld world;
    int playerMask = LayerMask::GetMask("Player");

    MeshCollider* Garment(Vector3 pos = Vector3(0), Vector3 euler = Vector3(0), Vector3 scale = Vector3(1)) {
        SceneObject* o = world.Create("Garment");
        o->SetLayer(LayerMask::NameToLayer("Player"));
        o->transform()->SetPosition(pos);
        o->transform()->SetEulerAngles(euler);
        o->transform()->SetLocalScale(scale);
        auto* mc = o->AddComponent<MeshCollider>();
        mc->SetSharedMesh(KnownQuad());
        return mc;
    }
};

TEST_F(Raycast, LinecastReportsTheUvUnderTheHitOnAKnownQuad) {
    struct Case {
        Vector2 xz;  // where the vertical segment crosses the quad's plane
        Vector2 uv;
    } cases[] = {
        {{0.5f, 0.5f}, {0.25f, 0.25f}}, {{1.5f, 0.5f}, {0.75f, 0.25f}},
        {{0.2f, 1.8f}, {0.1f, 0.9f}},   {{1.0f, 1.0f}, {0.5f, 0.5f}},  // on the shared diagonal
        {{2.0f, 2.0f}, {1.0f, 1.0f}},                                  // the corner
    };
    MeshCollider* garment = Garment();
    for (const Case& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Linecast({c.xz.x, 3, c.xz.y}, {c.xz.x, -3, c.xz.y}, hit, playerMask))
            << c.xz.x << "," << c.xz.y;
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, 1e-5f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
        EXPECT_NEAR(hit.distance, 3.0f, 1e-5f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);  // facing the segment's start
        EXPECT_EQ(hit.collider, garment);
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({2.1f, 3, 1}, {2.1f, -3, 1}, hit, playerMask));  // beside it
    EXPECT_FALSE(Physics::Linecast({1, 3, 1}, {1, 0.5f, 1}, hit, playerMask));      // ends above it
    // From below: the other face is solid to rays too, its normal facing down.
    ASSERT_TRUE(Physics::Linecast({1, -3, 1}, {1, 3, 1}, hit, playerMask));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-5f);
}

TEST_F(Raycast, MovedTurnedAndScaledMeshHitsInWorldSpace) {
    // Turned 90 degrees about y and scaled 2: local (x, z) lands at world (2z, -2x) + position.
    Garment({10, 1, 0}, {0, 90, 0}, Vector3(2));
    RaycastHit hit;
    const Vector3 local(0.5f, 0, 1.5f);
    const Vector3 world = Vector3(10, 1, 0) + Vector3(2 * local.z, 0, -2 * local.x);
    ASSERT_TRUE(Physics::Linecast(world + Vector3(0, 4, 0), world - Vector3(0, 4, 0), hit, playerMask));
    EXPECT_NEAR(hit.textureCoord.x, 0.25f, 1e-4f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.x, world.x, 1e-4f);
}

TEST_F(Raycast, ReplacingTheSharedMeshRebuildsWhatRaysHit) {
    MeshCollider* garment = Garment();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit, playerMask));
    // The re-baked mesh sits one unit higher with its UVs flipped.
    garment->SetSharedMesh(Mesh::FromArrays({{0, 1, 0}, {2, 1, 0}, {2, 1, 2}, {0, 1, 2}}, {0, 2, 1, 0, 3, 2},
                                            {{1, 1}, {0, 1}, {0, 0}, {1, 0}}));
    ASSERT_TRUE(Physics::Linecast({0.5f, 3, 0.5f}, {0.5f, -3, 0.5f}, hit, playerMask));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.x, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5f);
    garment->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit, playerMask));
}

TEST_F(Raycast, LayerMaskTriggersAndSwitchedOffCollidersFilterHits) {
    Garment();
    SceneObject* lid = world.Create("Lid");  // a box over the garment on the default layer
    lid->transform()->SetPosition({1, 1, 1});
    BoxCollider* lidBox = lid->AddComponent<BoxCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit));
    EXPECT_EQ(hit.collider, lidBox);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    ASSERT_TRUE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit, playerMask));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Garment");

    lidBox->SetIsTrigger(true);
    ASSERT_TRUE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit));
    EXPECT_EQ(hit.collider, lidBox);
    ASSERT_TRUE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit, Physics::DefaultRaycastLayers,
                                  QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Garment");

    lidBox->SetEnabled(false);
    ASSERT_TRUE(Physics::Linecast({1, 3, 1}, {1, -3, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Garment");
    // A segment that starts inside a solid box does not see it.
    lidBox->SetEnabled(true);
    lidBox->SetIsTrigger(false);
    ASSERT_TRUE(Physics::Linecast({1, 1, 1}, {1, -3, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject()->name(), "Garment");
    EXPECT_EQ(Physics::RaycastAll({1, 3, 1}, {0, -1, 0}, 10).size(), 2u);
}

TEST_F(Raycast, OverlapSphereTestsShapesAndKeepsColliderOrder) {
    SceneObject* a = world.Create("A");
    a->transform()->SetEulerAngles({0, 45, 0});  // corners of its box's bounds are empty space
    a->AddComponent<BoxCollider>()->SetSize(Vector3(2));
    SceneObject* b = world.Create("B");
    b->transform()->SetPosition({2, 0, 0});
    b->AddComponent<SphereCollider>();
    SceneObject* c = world.Create("C");
    c->transform()->SetPosition({0, 0, 5});
    c->AddComponent<SphereCollider>();

    auto names = [](const std::vector<Collider*>& v) {
        std::vector<std::string> out;
        for (Collider* col : v)
            out.push_back(col->gameObject()->name());
        return out;
    };
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 0}, 0.6f)), (std::vector<std::string>{"A", "B"}));
    // Near the corner of A's world bounds but outside the turned box itself.
    EXPECT_TRUE(Physics::OverlapSphere({1.3f, 0, 1.3f}, 0.3f).empty());
    b->SetActive(false);
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 2}, 5.0f)), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(names(Physics::OverlapSphere({1, 0, 2}, 5.0f, LayerMask::GetMask("Player"))).size(), 0u);
}

}  // namespace
}  // namespace engine
