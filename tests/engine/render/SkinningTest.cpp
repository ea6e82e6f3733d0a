/*
 * Checks that skinned meshes follow their skeletons, first on a small hand-made mesh, then on the
 * shipped runner and her dress, and last in drawn pixels. Assigning a mesh with a skin gives the
 * renderer joints, which are ordinary transforms below its own object or below its root bone.
 * Tests move those transforms and bake the mesh, which yields the posed vertices in the renderer's
 * local space, or step the world and read the screen. Renderers with the same root bone must end
 * up with the same joints.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/WorldInternal.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessWorld.h"
#include "engine/testing/RenderFixture.h"

namespace engine {
namespace {

// Compares each component with a small tolerance, since the poses pass through rotations. A
// failure is reported at these lines and not at the caller's, so the text is what tells which
// check it was.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// A two-bone stick: "Root" at the origin and "Root/Tip" one unit up. Vertex 0 follows Root, vertex 1
// Tip, vertex 2 both by half.
std::shared_ptr<Mesh> Stick() {
    // The normals are passed in because the three points lie on one line: the triangle has no area
    // to work them out from.
    auto mesh = Mesh::FromArrays({{0, 0.5f, 0}, {0, 2, 0}, {0, 1.5f, 0}}, {0, 1, 2}, {},
                                 {{1, 0, 0}, {1, 0, 0}, {1, 0, 0}});
    auto skin = std::make_shared<MeshSkin>();
    // Each bone gives its name, its path, its parent's index, then position, rotation and scale
    // relative to the parent. The root has parent -1, and (1, 0, 0, 0) is no rotation, with w
    // first.
    skin->bones = {{"Root", "Root", -1, {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
                   {"Tip", "Root/Tip", 0, {0, 1, 0}, {1, 0, 0, 0}, {1, 1, 1}}};
    skin->joints = {0, 1};
    // A bind pose is the inverse of the joint's rest transform. Tip rests at y = 1, so its matrix
    // moves by -1 and vertex 1 at y = 2 becomes y = 1 as seen from Tip.
    skin->bindposes = {Matrix4x4(1.0f), glm::translate(Matrix4x4(1.0f), Vector3(0, -1, 0))};
    skin->boneIndices = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
    // Each vertex's weights add up to 1. Slots that are not used have weight 0, so the index they
    // hold has no effect.
    skin->boneWeights = {{1, 0, 0, 0}, {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};
    mesh->skin = skin;
    return mesh;
}

class SkinningFixture : public ::testing::Test {
protected:
    SkinningFixture() {
        figure = world.Create("Figure");
        renderer = figure->AddComponent<SkinnedMeshRenderer>();
        // Assigning the mesh is enough to make the joints: the tests find Root/Tip without a Step
        // in between.
        renderer->SetSharedMesh(Stick());
    }
    // Bakes into a new mesh on every call, so a test can keep an earlier pose and compare it with
    // a later one.
    Mesh Baked() const {
        Mesh out;
        renderer->BakeMesh(out);
        return out;
    }
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    // The world owns the figure and its renderer; these are plain pointers that stay usable as
    // long as neither is destroyed.
    SceneObject* figure;
    SkinnedMeshRenderer* renderer;
};

TEST_F(SkinningFixture, MissingJointsAreMadeFromTheRestPoseAndLeaveTheMeshAsBound) {
    Transform* tip = figure->transform()->Find("Root/Tip");
    ASSERT_NE(tip, nullptr);
    ExpectNear(tip->localPosition(), {0, 1, 0}, "tip rest position");
    ASSERT_EQ(renderer->bones().size(), 2u);
    EXPECT_EQ(renderer->bones()[1].get(), tip);
    // At rest each joint's transform and its bind pose cancel out, so every vertex must come back
    // where the shared mesh has it.
    const Mesh rest = Baked();
    for (size_t i = 0; i < rest.vertices.size(); ++i)
        ExpectNear(rest.vertices[i], renderer->sharedMesh()->vertices[i], "rest pose");
    EXPECT_EQ(rest.skin, nullptr) << "a baked mesh is posed already";
}

TEST_F(SkinningFixture, JointTransformsMoveVerticesByTheirWeights) {
    Transform* tip = figure->transform()->Find("Root/Tip");
    tip->SetLocalRotation(Mathf::Euler({0, 0, 90}));
    Mesh posed = Baked();
    // Worked out with the same Euler call as the joint's turn, so the expected positions do not
    // depend on which way a positive angle turns.
    const Vector3 up = Mathf::Euler({0, 0, 90}) * Vector3(0, 1, 0);  // the tip's up after the turn
    ExpectNear(posed.vertices[0], {0, 0.5f, 0}, "root-only vertex stays");
    // Vertex 1 is one unit above Tip, so it lands at Tip's position plus one turned up vector.
    ExpectNear(posed.vertices[1], Vector3(0, 1, 0) + up, "tip vertex turns with the tip");
    // Root alone would leave vertex 2 at (0, 1.5, 0). Tip, half a unit below it, would take it to
    // (0, 1, 0) + 0.5 up. Half of each makes (0, 1.25, 0) + 0.25 up.
    ExpectNear(posed.vertices[2], 0.5f * Vector3(0, 1.5f, 0) + 0.5f * (Vector3(0, 1, 0) + 0.5f * up),
               "half-weighted vertex blends both");
    ExpectNear(posed.normals[1], Mathf::Euler({0, 0, 90}) * Vector3(1, 0, 0), "normals turn too");

    // Moving the whole figure moves the renderer with its bones: the local pose is unchanged.
    figure->transform()->SetLocalPosition({5, 0, 3});
    figure->transform()->SetLocalRotation(Mathf::Euler({0, 40, 0}));
    const Mesh moved = Baked();
    for (size_t i = 0; i < moved.vertices.size(); ++i)
        ExpectNear(moved.vertices[i], posed.vertices[i], "renderer-local pose");

    // Moving the root joint carries every vertex along.
    figure->transform()->Find("Root")->SetLocalPosition({0, 0, 2});
    // Vertex 0 takes on the joint's shift of 2 in z. The figure's own move to (5, 0, 3) does not
    // show, because baked vertices are relative to the renderer.
    ExpectNear(Baked().vertices[0], {0, 0.5f, 2}, "root moved");
}

TEST_F(SkinningFixture, SecondMeshOnTheSameRootSharesTheSkeleton) {
    SceneObject* dress = world.Create("Dress");
    dress->transform()->SetParent(figure->transform(), false);
    auto* second = dress->AddComponent<SkinnedMeshRenderer>();
    // Set before the mesh, since assigning the mesh is the step that looks for the joints or makes
    // them.
    second->SetRootBone(figure->transform());
    second->SetSharedMesh(Stick());
    ASSERT_EQ(second->bones().size(), 2u);
    EXPECT_EQ(second->bones()[0].get(), renderer->bones()[0].get());
    EXPECT_EQ(second->bones()[1].get(), renderer->bones()[1].get());
    EXPECT_EQ(figure->transform()->childCount(), 2) << "Root and Dress, no second skeleton";
}

TEST_F(SkinningFixture, DestroyedJointIsMadeAgainOnTheNextPose) {
    // This leaves the renderer without its second joint. The next Step poses the mesh again, which
    // has to put a new Tip under Root from the bone's rest values.
    World::Get().DestroyImmediate(figure->transform()->Find("Root/Tip")->gameObject());
    world.Step();
    ASSERT_NE(renderer->bones()[1].get(), nullptr);
    EXPECT_EQ(renderer->bones()[1].get(), figure->transform()->Find("Root/Tip"));
    ExpectNear(renderer->bones()[1]->localPosition(), {0, 1, 0}, "made again at rest");
}

// As a level authors it: the dress names the runner as its root bone and wears her skeleton.
TEST(Skinning, AuthoredDressSharesTheRunnersSkeleton) {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    std::vector<AssetError> errors;
    Json doc;
    // The dress is a child of the runner and names her as its root bone, so its joints have to be
    // looked for under her and not under the dress itself.
    ASSERT_TRUE(SceneFile::ParseText(R"({"objects": [{"name": "Runner",
      "components": [{"type": "Engine.SkinnedMeshRenderer", "mesh": "meshes/Runner.gltf"}],
      "children": [{"name": "Garment", "components": [{"type": "Engine.SkinnedMeshRenderer",
        "mesh": "meshes/RunnerGarment.gltf", "rootBone": "Runner"}]}]}]})",
                                     "runner.scene.json", doc, errors));
    const auto built = SceneFile::Build(doc, "runner.scene.json", nullptr, nullptr, errors);
    // The text after the check is evaluated only when it fails, and then the list has a first
    // entry to show.
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    WorldInternal::FinishBuild(built);  // Awake makes the skeleton
    Transform* runner = built.front()->transform();
    auto* body = runner->gameObject()->GetComponent<SkinnedMeshRenderer>();
    auto* dress = runner->Find("Garment")->gameObject()->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(body && dress);
    EXPECT_NE(runner->Find("Hips/Spine/Chest"), nullptr);
    EXPECT_EQ(runner->Find("Garment/Hips"), nullptr);
    // Equal sizes are required first, because the loop uses one index for both lists. It also
    // means that both files have to list their joints in the same order.
    ASSERT_EQ(dress->bones().size(), body->bones().size());
    for (size_t j = 0; j < body->bones().size(); ++j)
        EXPECT_EQ(dress->bones()[j].get(), body->bones()[j].get()) << j;
}

// The shipped runner and her dress load with a skeleton whose inverse binds undo the joints' rest
// transforms: converting nodes and inverse binds to the engine's axes agrees.
TEST(Skinning, ShippedRunnerMeshesBindToTheirRestSkeleton) {
    for (const char* path : {"meshes/Runner.gltf", "meshes/RunnerGarment.gltf"}) {
        std::string error;
        auto mesh = Mesh::Load(path, &error);
        ASSERT_NE(mesh, nullptr) << error;
        ASSERT_NE(mesh->skin, nullptr) << path;
        const MeshSkin& skin = *mesh->skin;
        EXPECT_EQ(skin.joints.size(), 12u) << path;
        // Rest transform of every bone in the mesh's space, filled from the root down.
        std::vector<Matrix4x4> world(skin.bones.size());
        for (size_t i = 0; i < skin.bones.size(); ++i) {
            const MeshSkin::Bone& b = skin.bones[i];
            // Read from the right: scale first, then rotation, then the move to the bone's
            // position.
            const Matrix4x4 local = glm::translate(Matrix4x4(1.0f), b.localPosition) *
                                    glm::mat4_cast(b.localRotation) *
                                    glm::scale(Matrix4x4(1.0f), b.localScale);
            // With every parent ahead of its children, one forward pass is enough, as
            // world[parent] is already filled. A root's -1 passes this check as well.
            ASSERT_LT(b.parent, static_cast<int>(i)) << "parents come first";
            world[i] = b.parent >= 0 ? world[static_cast<size_t>(b.parent)] * local : local;
            if (b.parent >= 0) {
                EXPECT_EQ(b.path, skin.bones[static_cast<size_t>(b.parent)].path + "/" + b.name);
            }
        }
        for (size_t j = 0; j < skin.joints.size(); ++j) {
            // Entry j of joints is an index into bones, while bindposes runs parallel to joints.
            // The product must be the identity, or the mesh would be distorted before any joint
            // has moved.
            const Matrix4x4 m = world[static_cast<size_t>(skin.joints[j])] * skin.bindposes[j];
            // Matrices are indexed by column first, then row; the identity has 1 where the two are
            // equal.
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_NEAR(m[c][r], c == r ? 1.0f : 0.0f, 1e-4f) << path << " joint " << j;
        }
        // Weights with another sum would pull a vertex towards the origin or push it away, even at
        // rest.
        for (const Vector4& w : skin.boneWeights)
            EXPECT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << path;
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << path;
    }
}

// A stain lands where a ray hits: the dress's UVs reach every edge of the texture.
TEST(Skinning, ShippedDressUvsCoverItsTextureAndItHasBlendShapes) {
    std::string error;
    auto dress = Mesh::Load("meshes/RunnerGarment.gltf", &error);
    ASSERT_NE(dress, nullptr) << error;
    // Starts from the opposite ends, so that any coordinate narrows them. A mesh without UVs would
    // leave lo at 1 and fail, and so would a coordinate outside 0 to 1.
    Vector2 lo(1), hi(0);
    for (const Vector2& uv : dress->uv) {
        lo = glm::min(lo, uv);
        hi = glm::max(hi, uv);
    }
    EXPECT_NEAR(lo.x, 0, 1e-5f);
    EXPECT_NEAR(lo.y, 0, 1e-5f);
    EXPECT_NEAR(hi.x, 1, 1e-5f);
    EXPECT_NEAR(hi.y, 1, 1e-5f);
    // An unknown shape name gives -1, so any index from 0 up means that the shape is there.
    EXPECT_GE(dress->GetBlendShapeIndex("Squeeze"), 0);
    EXPECT_GE(dress->GetBlendShapeIndex("Flare"), 0);
}

// On the device: vertex colours reach the screen, and the drawn mesh is the posed one.
class SkinnedDraw : public testing::RenderFixture {
protected:
    std::array<int, 4> Centre() {
        Texture2D img(1, 1, TextureFormat::RGBA32);
        RenderTexture::SetActive(nullptr);
        img.ReadPixels(Rect(32, 32, 1, 1), 0, 0);
        const auto& p = img.GetRawTextureData();
        return {p[0], p[1], p[2], p[3]};
    }
    testing::HeadlessWorld w;
};

TEST_F(SkinnedDraw, VertexColouredSkinDrawsWhereItsJointIs) {
    SceneObject* cam = w.Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -3});
    cam->AddComponent<Camera>()->SetBackgroundColor(Color(0, 0, 1, 1));
    // A copy gets the colours and the skin, so the mesh that Mesh::Quad() returned stays as it
    // was.
    auto quad = std::make_shared<Mesh>(*Mesh::Quad());
    quad->colors.assign(quad->vertices.size(), Color(1, 0.5f, 0, 1));
    auto skin = std::make_shared<MeshSkin>();
    // One joint at the origin with an identity bind pose: at rest the skinned quad looks just like
    // the plain one.
    skin->bones = {{"Root", "Root", -1, {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}}};
    skin->joints = {0};
    skin->bindposes = {Matrix4x4(1.0f)};
    skin->boneIndices.assign(quad->vertices.size(), glm::ivec4(0));
    skin->boneWeights.assign(quad->vertices.size(), Vector4(1, 0, 0, 0));
    quad->skin = skin;
    SceneObject* o = w.Create("Flag");
    auto* r = o->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(quad);
    std::string error;
    auto m = Material::Load("materials/ArtSky.mat.json", &error);
    ASSERT_TRUE(m) << error;
    r->SetSharedMaterial(m);
    w.Step();
    // The vertex colour (1, 0.5, 0) as bytes: 0.5 x 255 = 127.5, rounded to 128.
    EXPECT_TRUE(testing::Near(Centre(), {255, 128, 0, 255}));
    o->transform()->Find("Root")->SetLocalPosition({5, 0, 0});  // the joint carries the quad away
    w.Step();
    // The object itself has not moved, only its joint. If the unposed mesh were drawn, the quad
    // would still cover this pixel.
    EXPECT_TRUE(testing::Near(Centre(), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine
