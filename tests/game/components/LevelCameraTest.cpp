// Each shipped level seen through its camera, from the intro's fly-in to the display at the end: the
// camera keeps clear of every mesh in the level (droppers, print stations, walls, the road while the
// runner dips into a bath, the runner's own body). A level opened on its own plays its intro straight
// through, as a player who starts at once sees it: the run begins while the camera still moves to its
// run position.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/testing/HeadlessWorld.h"
#include "statemachine/GameController.h"
#include "statemachine/SetupGame.h"
#include "game/components/Context.h"

namespace {

using engine::Vector3;

// World distance from `p` to the mesh's box, 0 inside it.
float DistanceToBox(const engine::Transform& t, const engine::Bounds& b, const Vector3& p) {
    const Vector3 nearest = glm::clamp(t.InverseTransformPoint(p), b.min(), b.max());
    return glm::length(t.TransformPoint(nearest) - p);
}

// World distance from `p` to the mesh's surface (its bind pose, for a skinned mesh).
float DistanceToMesh(const engine::Transform& t, const engine::Mesh& mesh, const Vector3& p) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vector3 a = t.TransformPoint(mesh.vertices[mesh.triangles[i]]);
        const Vector3 b = t.TransformPoint(mesh.vertices[mesh.triangles[i + 1]]);
        const Vector3 c = t.TransformPoint(mesh.vertices[mesh.triangles[i + 2]]);
        best = std::min(best, glm::length(engine::geometry::ClosestPointOnTriangle(p, a, b, c) - p));
    }
    return best;
}

struct Nearest {
    float distance = std::numeric_limits<float>::max();
    std::string what;
    int frame = 0;
    Vector3 eye{0, 0, 0};
};

template <class R>
void Measure(const Vector3& eye, int frame, Nearest& n) {
    for (const R* r : engine::FindObjectsOfType<R>()) {
        const auto& mesh = r->sharedMesh();
        // The sky dome holds the whole level, the camera included.
        if (!mesh || r->gameObject()->name() == "Sky") continue;
        // The box first: only a mesh whose box is near is measured triangle by triangle.
        if (DistanceToBox(*r->transform(), mesh->bounds, eye) >= n.distance) continue;
        const float d = DistanceToMesh(*r->transform(), *mesh, eye);
        if (d < n.distance) n = {d, r->gameObject()->name(), frame, eye};
    }
}

TEST(LevelCamera, KeepsClearOfTheSceneryAndTheRunnerThroughEveryLevel) {
    constexpr float kClearance = 0.5f;  // metres between the lens and any mesh, clear of the near plane
    for (int level = 1; level <= 5; ++level) {
        const std::string scene = "Level_" + std::to_string(level);
        engine::testing::HeadlessWorld w{{.quietConsole = true, .createScene = false}};
        ASSERT_NE(engine::SceneManager::LoadScene(scene), nullptr) << scene;
        Nearest nearest;
        // The whole level: the intro, the run and the end cameras (each level ends within 40 s).
        for (int frame = 1; frame <= 2400; ++frame) {
            w.Step();
            const engine::Camera* eye = engine::Camera::main();
            ASSERT_TRUE(eye) << scene;
            if (frame < 3) continue;  // the rig takes the camera over in its first frames
            const Vector3 at = eye->transform()->position();
            Measure<engine::MeshRenderer>(at, frame, nearest);
            Measure<engine::SkinnedMeshRenderer>(at, frame, nearest);
        }
        const GameController* game = engine::FindObjectOfType<GameController>();
        EXPECT_TRUE(game && game->GameState() == EGameState::GameWin) << scene << " did not reach its end";
        EXPECT_GE(nearest.distance, kClearance)
            << scene << ": the camera came within " << nearest.distance << " m of " << nearest.what
            << " at frame " << nearest.frame << " (camera at " << nearest.eye.x << ", " << nearest.eye.y
            << ", " << nearest.eye.z << ")";
        Huewave::Context::GetInstance()->DoDestroy(0);
    }
    SetupGame::IsStart = false;
}

}  // namespace
