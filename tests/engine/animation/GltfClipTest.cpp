/*
 * Checks how animations in glTF files become clips and how an Animator plays them. In all but the
 * last test a small glTF file is written to a temporary folder that serves as the asset root; its
 * clips are read directly or through a controller's JSON, where a state names one as
 * FILE.gltf#ANIMATION. The tests follow the data from tracks on node paths to transforms moved
 * frame by frame, and to errors that name the state. The last one checks that the runner's skin is
 * deformed by its joints.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/JsonFields.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/GltfAnimation.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// "Body" with a child "Arm". Animation "Wave" over one second: Body moves up two units from x = 1,
// Arm turns 90 degrees about glTF's y axis, and Arm's scale steps from 1 to 2 at 0.5 s.
class ClipFolder {
public:
    ClipFolder() : m_dir(fs::temp_directory_path() / ("hw_clip_" + std::to_string(::getpid()))) {
        fs::create_directories(m_dir / "meshes");
        // Sine and cosine of 45 degrees: a quaternion holds the half angle, so (0, s, 0, s) in x,
        // y, z, w order turns 90 degrees about y.
        const float s = 0.70710678f;
        // The offsets are in bytes, four per float, and must agree with the bufferViews below: 2
        // floats end at 8, 8 more at 40, 6 at 64, 2 at 72 and the last 6 at 96, the buffer's
        // byteLength. Adding a key shifts all that follows.
        const std::vector<float> data = {0, 1,                       // times, offset 0
                                         0, 0,    0, 1, 0, s, 0, s,  // rotations, offset 8
                                         1, 0,    0, 1, 2, 0,        // translations, offset 40
                                         0, 0.5f,                    // step times, offset 64
                                         1, 1,    1, 2, 2, 2};       // scales, offset 72
        std::ofstream(m_dir / "meshes/clip.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size() * 4));
        // Node 1, Arm, is a child of node 0, Body, so its channels belong to the path Body/Arm.
        // The scale sampler has its own times, ending at 0.5, while the other two run to 1 and so
        // set the clip's length.
        std::ofstream(m_dir / "meshes/Clip.gltf") << R"({
  "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"name": "Body", "children": [1]}, {"name": "Arm", "translation": [0.3, 1, 0]}],
  "buffers": [{"byteLength": 96, "uri": "clip.bin"}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 8}, {"buffer": 0, "byteOffset": 8, "byteLength": 32},
                  {"buffer": 0, "byteOffset": 40, "byteLength": 24}, {"buffer": 0, "byteOffset": 64, "byteLength": 8},
                  {"buffer": 0, "byteOffset": 72, "byteLength": 24}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]},
                {"bufferView": 1, "componentType": 5126, "count": 2, "type": "VEC4"},
                {"bufferView": 2, "componentType": 5126, "count": 2, "type": "VEC3"},
                {"bufferView": 3, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [0.5]},
                {"bufferView": 4, "componentType": 5126, "count": 2, "type": "VEC3"}],
  "animations": [{"name": "Wave",
    "samplers": [{"input": 0, "output": 1}, {"input": 0, "output": 2}, {"input": 3, "output": 4, "interpolation": "STEP"}],
    "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}},
                 {"sampler": 1, "target": {"node": 0, "path": "translation"}},
                 {"sampler": 2, "target": {"node": 1, "path": "scale"}}]}]})";
        // Saved before the change, because the destructor has to put it back for later tests.
        m_oldRoot = AssetPaths::Root();
        AssetPaths::SetRoot(m_dir.string());
    }
    ~ClipFolder() {
        AssetPaths::SetRoot(m_oldRoot);
        fs::remove_all(m_dir);
    }
    std::string Path(const char* name) const { return (m_dir / name).string(); }

private:
    fs::path m_dir;
    std::string m_oldRoot;
};

// Finds the track for one path and property, or gives null when the clip has none. The pointer
// leads into clip.tracks, so it is good only until the clip is read into again or goes away.
const render::GltfTrack* Track(const render::GltfClip& clip, const std::string& path,
                               render::GltfTrack::Property p) {
    for (const auto& t : clip.tracks)
        if (t.path == path && t.property == p) return &t;
    return nullptr;
}

TEST(GltfClip, ReadsTracksOnNodePathsInTheEngineAxes) {
    ClipFolder folder;
    render::GltfClip clip;
    std::string error;
    ASSERT_TRUE(render::ReadGltfClip(folder.Path("meshes/Clip.gltf"), "Wave", clip, &error)) << error;
    EXPECT_FLOAT_EQ(clip.length, 1.0f);
    using P = render::GltfTrack::Property;
    const auto* body = Track(clip, "Body", P::Position);
    const auto* turn = Track(clip, "Body/Arm", P::Rotation);
    const auto* grow = Track(clip, "Body/Arm", P::Scale);
    ASSERT_TRUE(body && turn && grow);
    // x mirrors for positions; a turn about y turns the other way in mirrored axes.
    EXPECT_EQ(body->values.back(), Vector4(-1, 2, 0, 0));
    EXPECT_NEAR(turn->values.back().y, -0.70710678f, 1e-6f);
    EXPECT_NEAR(turn->values.back().w, 0.70710678f, 1e-6f);
    // A step key holds the old value until just before the new one.
    ASSERT_EQ(grow->times.size(), 3u);
    // Two keys in the file become three, with values 1, 1, 2; the added middle key keeps the scale
    // from sliding from 1 to 2 over the half second.
    EXPECT_EQ(grow->values[1], grow->values[0]);
    EXPECT_LT(grow->times[1], 0.5f);
    EXPECT_EQ(grow->values[2], Vector4(2, 2, 2, 0));

    // Reads into the same clip again, so body, turn and grow must not be used after this call.
    EXPECT_FALSE(render::ReadGltfClip(folder.Path("meshes/Clip.gltf"), "Dance", clip, &error));
    EXPECT_NE(error.find("no animation 'Dance' (the file has: Wave)"), std::string::npos) << error;
}

TEST(GltfClip, StateFromAClipPosesTheTransformsAtItsPaths) {
    ClipFolder folder;
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    // Track paths start below the object that carries the Animator: Figure itself is left out, and
    // the names Body and Arm must match the file's nodes.
    SceneObject* figure = world.Create("Figure");
    SceneObject* body = world.Create("Body");
    body->transform()->SetParent(figure->transform(), false);
    Transform* arm = world.Create("Arm")->transform();
    arm->SetParent(body->transform(), false);
    std::vector<AssetError> errors;
    auto controller = AnimatorController::FromJson(
        Json::parse(R"({"states": [{"name": "Wave", "clip": "meshes/Clip.gltf#Wave", "loop": true}]})"),
        "wave.animator.json", errors);
    // The message is built only on failure, so front() is not called on an empty list.
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    EXPECT_FLOAT_EQ(controller->states[0].length, 1.0f);
    auto* animator = figure->AddComponent<Animator>();
    animator->SetController(controller);
    // The steps add up to 12, 32 and 42 frames, about 0.2, 0.53 and 0.7 of the one-second clip:
    // both sides of the scale step at 0.5, and short of the loop's wrap.
    for (int frames : {12, 20, 10}) {
        world.Step(frames);
        const float t = animator->normalizedTime();
        EXPECT_NEAR(body->transform()->localPosition().x, -1.0f, 1e-5f);
        EXPECT_NEAR(body->transform()->localPosition().y, 2.0f * t, 1e-3f) << t;
        // The arm's x axis swings towards +z by 90 * t degrees, so its z part is the sine of that
        // angle; at t = 0.2 it is sin 18 = 0.309.
        const Vector3 side = arm->localRotation() * Vector3(1, 0, 0);
        EXPECT_NEAR(side.z, std::sin(Mathf::Deg2Rad * 90.0f * t), 2e-3f) << t;
        EXPECT_FLOAT_EQ(arm->localScale().x, t < 0.5f ? 1.0f : 2.0f) << t;
    }
}

TEST(GltfClip, BadClipsAreReportedWithTheState) {
    ClipFolder folder;
    // The clip text is pasted into the JSON as it stands, quotes included, which lets one case
    // pass a bare number.
    struct Case {
        const char* clip;
        const char* says;
    } cases[] = {{"\"meshes/Clip.gltf\"", "must be \"FILE.gltf#ANIMATION\""},
                 {"\"meshes/Clip.gltf#\"", "must be \"FILE.gltf#ANIMATION\""},
                 {"3", "must be \"FILE.gltf#ANIMATION\""},
                 {"\"../Clip.gltf#Wave\"", "not a plain asset path"},
                 {"\"meshes/Missing.gltf#Wave\"", "not a readable glTF file"},
                 {"\"meshes/Clip.gltf#Dance\"", "no animation 'Dance'"}};
    for (const Case& c : cases) {
        std::vector<AssetError> errors;
        const std::string doc = std::string(R"({"states": [{"name": "Wave", "clip": )") + c.clip + "}]}";
        auto controller = AnimatorController::FromJson(Json::parse(doc), "bad.animator.json", errors);
        ASSERT_EQ(errors.size(), 1u) << c.clip;
        EXPECT_NE(errors[0].Text().find(c.says), std::string::npos) << errors[0].Text();
        EXPECT_NE(errors[0].Text().find("state 'Wave'"), std::string::npos) << errors[0].Text();
        EXPECT_EQ(controller->states.size(), 1u) << "the state stays, without curves";
    }
}

// States sharing one clip file read it once; each still gets its own clip, or its own error.
TEST(GltfClip, StatesSharingAFileEachGetTheirClipOrTheirError) {
    ClipFolder folder;
    std::vector<AssetError> errors;
    auto controller = AnimatorController::FromJson(Json::parse(R"({"states": [
        {"name": "A", "clip": "meshes/Clip.gltf#Wave"},
        {"name": "B", "clip": "meshes/Clip.gltf#Dance"},
        {"name": "C", "clip": "meshes/Clip.gltf#Wave", "clipRoot": "Figure"},
        {"name": "D", "clip": "meshes/Missing.gltf#Wave"},
        {"name": "E", "clip": "meshes/Missing.gltf#Wave"}]})"),
                                                   "shared.animator.json", errors);
    // States whose clips fail are kept, so the indexes below still match the order in the JSON.
    ASSERT_EQ(controller->states.size(), 5u);
    EXPECT_EQ(controller->states[0].curves.size(), 3u);
    EXPECT_EQ(controller->states[2].curves.size(), 3u);
    EXPECT_FLOAT_EQ(controller->states[2].length, 1.0f);
    EXPECT_NE(controller->states[0].curves[0].channel, controller->states[2].curves[0].channel)
        << "C's clip sits below its own root";
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].Text().find("state 'B'"), std::string::npos) << errors[0].Text();
    EXPECT_NE(errors[0].Text().find("no animation 'Dance'"), std::string::npos) << errors[0].Text();
    // D and E name the same missing file; reading it once must still give two errors, one for each
    // state and in the states' order.
    for (size_t i : {1u, 2u}) {
        EXPECT_NE(errors[i].Text().find(i == 1 ? "state 'D'" : "state 'E'"), std::string::npos)
            << errors[i].Text();
        EXPECT_NE(errors[i].Text().find("not a readable glTF file"), std::string::npos) << errors[i].Text();
    }
}

// The shipped runner: the skinned mesh makes the skeleton, and "Pose" picks the imported clips.
TEST(GltfClip, RunnerPosesFollowThePoseParameter) {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    SceneObject* runner = world.Create("Runner");
    auto* body = runner->AddComponent<SkinnedMeshRenderer>();
    std::string error;
    // Setting the mesh makes the joint transforms, which the Find calls below and the clips' paths
    // rely on.
    body->SetSharedMesh(Mesh::Load("meshes/Runner.gltf", &error));
    ASSERT_NE(body->sharedMesh(), nullptr) << error;
    auto* animator = runner->AddComponent<Animator>();
    std::vector<AssetError> errors;
    animator->SetController(AnimatorController::Load("animators/Runner.animator.json", errors));
    ASSERT_TRUE(errors.empty()) << errors.front().Text();
    Transform* shoulder = runner->transform()->Find("Hips/Spine/Chest/UpperArmL");
    Transform* elbow = runner->transform()->Find("Hips/Spine/Chest/UpperArmL/LowerArmL");
    ASSERT_TRUE(shoulder && elbow);

    struct Case {
        int pose;
        const char* state;
        bool elbowAboveShoulder;
    } cases[] = {{0, "Run", false}, {4, "Victory", true}, {5, "Stand", false}, {3, "Die", false}};
    // Baked before the first step, so Run is compared with the unanimated skin and a later state
    // with the one before it.
    Mesh before;
    body->BakeMesh(before);
    for (const Case& c : cases) {
        animator->SetInteger("Pose", c.pose);
        world.Step(40);  // past the blend
        EXPECT_EQ(animator->GetCurrentStateName(), c.state);
        // A raised arm marks Victory; in the other three poses the elbow is not above the
        // shoulder, so a wrong clip under the right state name can be noticed.
        EXPECT_EQ(elbow->position().y > shoulder->position().y, c.elbowAboveShoulder) << c.state;
        Mesh now;
        body->BakeMesh(now);
        float moved = 0;
        // Takes the largest distance a vertex moved since the previous bake; comparing by index
        // works because both bakes come from the same mesh.
        for (size_t i = 0; i < now.vertices.size(); ++i)
            moved = std::max(moved, glm::length(now.vertices[i] - before.vertices[i]));
        EXPECT_GT(moved, 0.1f) << c.state << ": the skin follows the joints";
        before = now;
    }
}

}  // namespace
}  // namespace engine
