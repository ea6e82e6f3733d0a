// A road frame's physics: 60 segment casts at a 2,000-triangle garment and the contact pass of the
// garment against 50 trigger boxes, each against a brute-force loop over every triangle.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "bench/common/RatioMain.h"
#include "engine/core/LayerMask.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using namespace engine;

constexpr int kCastsPerFrame = 60;
constexpr int kBoxes = 50;

struct Scene {
    testing::HeadlessWorld world{testing::HeadlessWorld::Options{1.0f / 60.0f, true, true}};
    MeshCollider* garment = nullptr;
    std::vector<BoxCollider*> boxes;
    std::vector<std::pair<Vector3, Vector3>> segments;

    Scene() {
        // A wavy 2 x 3 cloth of 25 x 40 quads (2,000 triangles), UVs over the whole sheet.
        const int nx = 25, nz = 40;
        std::vector<Vector3> pos;
        std::vector<Vector2> uv;
        std::vector<std::uint32_t> idx;
        for (int z = 0; z <= nz; ++z)
            for (int x = 0; x <= nx; ++x) {
                const float u = float(x) / nx, v = float(z) / nz;
                pos.emplace_back(u * 2 - 1, 0.15f * std::sin(u * 9) * std::cos(v * 7), v * 3 - 1.5f);
                uv.emplace_back(u, v);
            }
        for (int z = 0; z < nz; ++z)
            for (int x = 0; x < nx; ++x) {
                const std::uint32_t i = z * (nx + 1) + x;
                idx.insert(idx.end(), {i, i + nx + 1, i + 1, i + 1, i + nx + 1, i + nx + 2});
            }
        SceneObject* g = world.Create("Garment");
        g->SetLayer(LayerMask::NameToLayer("Player"));
        g->transform()->SetPosition({0, 1, 0});
        garment = g->AddComponent<MeshCollider>();
        garment->SetTriangles(pos, idx, uv);
        g->AddComponent<Rigidbody>()->SetIsKinematic(true);

        // Trigger boxes inside the garment's footprint: half cut the cloth, half float just above it,
        // so every pair gets past the box sweep and needs the triangle test.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> px(-0.9f, 0.9f), pz(-1.4f, 1.4f);
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject* b = world.Create("Box" + std::to_string(i));
            b->SetLayer(LayerMask::NameToLayer("Item"));
            b->transform()->SetPosition({px(rng), i % 2 ? 1.0f : 1.32f, pz(rng)});
            auto* box = b->AddComponent<BoxCollider>();
            box->SetSize(Vector3(0.2f, 0.2f, 0.2f));
            box->SetIsTrigger(true);
            boxes.push_back(box);
        }
        // Droppers' segments: 20 units straight down from above the cloth; a few miss its edge.
        std::uniform_real_distribution<float> sx(-1.1f, 1.1f), sz(-1.6f, 1.6f);
        for (int i = 0; i < kCastsPerFrame; ++i) {
            const Vector3 start(sx(rng), 10, sz(rng));
            segments.emplace_back(start, start - Vector3(0, 20, 0));
        }
        world.Step();
    }
};

// Seconds per cast or pair, printed with an SI prefix ("829n" = 829 ns).
benchmark::Counter PerItem(int itemsPerIteration) {
    return benchmark::Counter(itemsPerIteration,
                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Scene& GetScene() {
    static Scene* s = new Scene();  // kept for the whole run: the world outlives every benchmark
    return *s;
}

void BM_Linecast60_Bvh(benchmark::State& state) {
    Scene& s = GetScene();
    const int mask = LayerMask::GetMask("Player");
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : s.segments) {
            RaycastHit hit;
            hits += Physics::Linecast(a, b, hit, mask);
            benchmark::DoNotOptimize(hit.textureCoord);
        }
    }
    state.counters["per_linecast"] = PerItem(kCastsPerFrame);
    state.counters["hits_per_frame"] = double(hits) / double(state.iterations());
}

// The same casts, nearest hit and UV, by testing every triangle of the garment.
void BM_Linecast60_BruteForce(benchmark::State& state) {
    Scene& s = GetScene();
    const CollisionMesh& mesh = *s.garment->collisionMesh();
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [a, b] : s.segments) {
            const Matrix4x4 toLocal = s.garment->transform()->worldToLocalMatrix();
            const Vector3 o(toLocal * Vector4(a, 1)), d = glm::mat3(toLocal) * (b - a);
            float best = 1.0f, bu = 0, bv = 0;
            int tri = -1;
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                float t, u, v;
                if (geometry::RayTriangle(o, d, mesh.positions[mesh.indices[i]],
                                          mesh.positions[mesh.indices[i + 1]],
                                          mesh.positions[mesh.indices[i + 2]], best, t, u, v)) {
                    best = t, bu = u, bv = v;
                    tri = static_cast<int>(i);
                }
            }
            if (tri >= 0) {
                ++hits;
                const Vector2 uv = mesh.uvs[mesh.indices[tri]] * (1 - bu - bv) +
                                   mesh.uvs[mesh.indices[tri + 1]] * bu +
                                   mesh.uvs[mesh.indices[tri + 2]] * bv;
                benchmark::DoNotOptimize(uv);
            }
        }
    }
    state.counters["per_linecast"] = PerItem(kCastsPerFrame);
    state.counters["hits_per_frame"] = double(hits) / double(state.iterations());
}

void BM_ContactPass50_Bvh(benchmark::State& state) {
    Scene& s = GetScene();
    for (auto _ : state)
        PhysicsWorld::Get().RunContacts();
    state.counters["per_pair"] = PerItem(kBoxes);
    state.counters["contacts"] = double(PhysicsWorld::Get().contactCount());
    (void)s;
}

// The same overlaps: every box against every triangle (first hit ends a pair).
void BM_ContactPass50_BruteForce(benchmark::State& state) {
    Scene& s = GetScene();
    const CollisionMesh& mesh = *s.garment->collisionMesh();
    int contacts = 0;
    for (auto _ : state) {
        contacts = 0;
        const ColliderShape g = s.garment->WorldShape();
        for (BoxCollider* box : s.boxes) {
            const geometry::Box3 local = geometry::TransformBox(g.toLocal, box->WorldShape().box);
            for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                if (geometry::BoxTriangle(local, mesh.positions[mesh.indices[i]],
                                          mesh.positions[mesh.indices[i + 1]],
                                          mesh.positions[mesh.indices[i + 2]])) {
                    ++contacts;
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(contacts);
    }
    state.counters["per_pair"] = PerItem(kBoxes);
    state.counters["contacts"] = contacts;
}

}  // namespace

BENCHMARK(BM_Linecast60_Bvh);
BENCHMARK(BM_Linecast60_BruteForce);
BENCHMARK(BM_ContactPass50_Bvh);
BENCHMARK(BM_ContactPass50_BruteForce);
HUEWAVE_BENCH_SPEEDUP("BM_Linecast60_Bvh", "BM_Linecast60_BruteForce", 10.0);
HUEWAVE_BENCH_SPEEDUP("BM_ContactPass50_Bvh", "BM_ContactPass50_BruteForce", 10.0);
HUEWAVE_BENCH_MAIN();
