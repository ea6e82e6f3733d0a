/*
 * Checks a triangle tree against brute force over the same triangles. RandomSoup makes repeatable
 * input from a fixed seed, Build turns it into a tree, and the answers of Raycast and Query are
 * compared with a plain loop over every triangle. The last test feeds Build bad indices and
 * triangles without area, and reuses one tree to show that a second Build replaces the first.
 */
#include "engine/physics/TriangleBvh.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/physics/Geometry.h"

namespace engine {
namespace {

// Three indices make a triangle and no vertex is shared, so 2000 triangles give 6000 positions and
// 6000 indices.
struct Soup {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
};

// Small triangles scattered in a 10-unit cube: many leaves, overlapping boxes.
Soup RandomSoup(int triangles, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> pos(-5, 5), off(-0.6f, 0.6f);
    Soup s;
    for (int i = 0; i < triangles; ++i) {
        const Vector3 c(pos(rng), pos(rng), pos(rng));
        for (int k = 0; k < 3; ++k) {
            // The index is taken before the push, so it names the vertex about to be added.
            s.indices.push_back(static_cast<std::uint32_t>(s.positions.size()));
            s.positions.push_back(c + Vector3(off(rng), off(rng), off(rng)));
        }
    }
    return s;
}

TEST(TriangleBvh, NearestHitMatchesBruteForceOnRandomRays) {
    const Soup s = RandomSoup(2000, 7);
    TriangleBvh bvh;
    bvh.Build(s.positions, s.indices);
    ASSERT_EQ(bvh.triangleCount(), 2000);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-7, 7);
    int hits = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 o(pos(rng), pos(rng), pos(rng)), e(pos(rng), pos(rng), pos(rng));
        // Left unnormalised, so t = 1 is the end point e and a limit of 1.0 confines both searches
        // to the segment from o to e.
        const Vector3 d = e - o;
        float best = 1.0f;
        int bestTri = -1;
        for (int t = 0; t < 2000; ++t) {
            float tt, u, v;
            // The best distance so far is also the limit for the next triangle. The bestTri < 0
            // test lets a first hit at exactly t = 1 count, where tt < best alone would refuse it.
            if (geometry::RayTriangle(o, d, bvh.Corner(t, 0), bvh.Corner(t, 1), bvh.Corner(t, 2), best, tt, u,
                                      v) &&
                (bestTri < 0 || tt < best)) {
                best = tt;
                bestTri = t;
            }
        }
        TriangleBvh::Hit h;
        const bool hit = bvh.Raycast(o, d, 1.0f, h);
        ASSERT_EQ(hit, bestTri >= 0) << "ray " << i;
        if (!hit) continue;
        ++hits;
        // Distances are compared, not triangle numbers, since two triangles may be met at the same
        // t.
        EXPECT_FLOAT_EQ(h.t, best) << "ray " << i;
    }
    EXPECT_GT(hits, 200);  // the sample exercises hits, not just misses
}

TEST(TriangleBvh, BoxQueryFindsExactlyTheTrianglesWhoseBoxesMeetIt) {
    const Soup s = RandomSoup(500, 3);
    TriangleBvh bvh;
    bvh.Build(s.positions, s.indices);
    const Aabb query{Vector3(-1, -2, -1), Vector3(2, 1, 1.5f)};
    std::set<int> got;
    bvh.Query(query, [&](int t) {
        got.insert(t);
        // The whole set is compared below, so a true result must let the query go on to further
        // triangles.
        return true;
    });
    std::set<int> want;
    for (int t = 0; t < bvh.triangleCount(); ++t) {
        Aabb b;
        for (int k = 0; k < 3; ++k)
            b.Encapsulate(bvh.Corner(t, k));
        // Corners are read back through the tree, so t has the same numbering here as in the
        // callback.
        if (b.Intersects(query)) want.insert(t);
    }
    EXPECT_EQ(got, want);
    EXPECT_FALSE(want.empty());
}

TEST(TriangleBvh, DropsTrianglesNamingMissingVerticesAndSurvivesDegenerateInput) {
    TriangleBvh bvh;
    const std::vector<Vector3> p = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::vector<std::uint32_t> idx = {0, 1, 2, 0, 1, 9, 0, 0};  // one good, one bad, a stray pair
    bvh.Build(p, idx);
    EXPECT_EQ(bvh.triangleCount(), 1);
    // Every triangle at one spot: the build must not recurse forever.
    std::vector<Vector3> same(300, Vector3(1, 1, 1));
    std::vector<std::uint32_t> sameIdx(300);
    for (size_t i = 0; i < sameIdx.size(); ++i)
        sameIdx[i] = static_cast<std::uint32_t>(i);
    // The same tree is built again: 300 indices make 100 triangles, and a count of 101 would mean
    // the earlier one had stayed.
    bvh.Build(same, sameIdx);
    EXPECT_EQ(bvh.triangleCount(), 100);
    TriangleBvh::Hit h;
    // The ray reaches the shared point at t = 1, inside the limit of 2, but triangles without area
    // give no hit.
    EXPECT_FALSE(bvh.Raycast({0, 0, 0}, {1, 1, 1}, 2.0f, h));
}

}  // namespace
}  // namespace engine
