#include "engine/physics/Geometry.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Mathf.h"

namespace engine::geometry {
namespace {

Box3 Cube(Vector3 centre, float half, Vector3 eulerDeg = Vector3(0)) {
    const Matrix4x4 m = glm::translate(Matrix4x4(1), centre) * glm::mat4_cast(Mathf::Euler(eulerDeg));
    return TransformBox(m, Vector3(0), Vector3(half));
}

TEST(Geometry, BoxBoxSeparationAlongFaceAndEdgeAxes) {
    struct Case {
        const char* name;
        Box3 a, b;
        bool overlap;
    } cases[] = {
        {"apart on x", Cube({0, 0, 0}, 1), Cube({2.1f, 0, 0}, 1), false},
        {"touching faces", Cube({0, 0, 0}, 1), Cube({2, 0, 0}, 1), true},
        {"nested", Cube({0, 0, 0}, 1), Cube({0.2f, 0, 0}, 0.1f), true},
        // Turned 45 degrees about y the second cube reaches sqrt(2) towards the first.
        {"turned corner reaches", Cube({0, 0, 0}, 1), Cube({2.3f, 0, 0}, 1, {0, 45, 0}), true},
        {"turned corner short", Cube({0, 0, 0}, 1), Cube({2.5f, 0, 0}, 1, {0, 45, 0}), false},
        // Every face axis overlaps by 0.31 here; only an edge-edge cross axis separates them.
        {"edge axes separate", Cube({0, 0, 0}, 1, {45, 0, 0}), Cube({2.05f, 1.25f, 2.1f}, 1, {0, 0, 45}),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxBox(c.a, c.b), c.overlap) << c.name;
        EXPECT_EQ(BoxBox(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(Geometry, BoxBoxNormalPointsFromFirstToSecond) {
    Vector3 n;
    ASSERT_TRUE(BoxBox(Cube({0, 0, 0}, 1), Cube({0, 1.5f, 0}, 1), &n));
    EXPECT_NEAR(n.y, 1.0f, 1e-5f);
}

TEST(Geometry, TriangleTestsAgainstBoxSphereAndTriangle) {
    const Vector3 a(-1, 0, -1), b(1, 0, -1), c(0, 0, 1);
    EXPECT_TRUE(BoxTriangle(Cube({0, 0.4f, 0}, 0.5f), a, b, c));
    EXPECT_FALSE(BoxTriangle(Cube({0, 0.6f, 0}, 0.5f), a, b, c));
    // Beside the slanted edge from b to c: inside the triangle's bounding box, outside the triangle.
    EXPECT_FALSE(BoxTriangle(Cube({1.0f, 0, 0.6f}, 0.2f), a, b, c));
    EXPECT_TRUE(SphereTriangle({0, 0.5f, 0}, 0.5f, a, b, c));
    EXPECT_FALSE(SphereTriangle({0, 0.51f, 0}, 0.5f, a, b, c));
    EXPECT_TRUE(TriangleTriangle(a, b, c, {0, -1, 0}, {0, 1, 0}, {0, 0, -2}));
    EXPECT_FALSE(TriangleTriangle(a, b, c, {0, 0.1f, 0}, {0, 1, 0}, {0, 0.1f, -2}));
    // Coplanar: overlapping, then moved apart within the plane.
    EXPECT_TRUE(TriangleTriangle(a, b, c, {0, 0, 0}, {2, 0, 0}, {1, 0, 2}));
    EXPECT_FALSE(TriangleTriangle(a, b, c, {1.5f, 0, 0}, {3, 0, 0}, {2, 0, 2}));
}

TEST(Geometry, RaysStartingInsideSolidsMissThem) {
    float t;
    Vector3 n;
    EXPECT_FALSE(RayBox({0, 0, 0}, {0, 0, 1}, Cube({0, 0, 0}, 1), 10, t, n));
    EXPECT_FALSE(RaySphere({0, 0, 0}, {0, 0, 1}, {0, 0, 0}, 1, 10, t));
    ASSERT_TRUE(RayBox({0, 0, -5}, {0, 0, 1}, Cube({0, 0, 0}, 1), 10, t, n));
    EXPECT_FLOAT_EQ(t, 4.0f);
    EXPECT_FLOAT_EQ(n.z, -1.0f);
    ASSERT_TRUE(RaySphere({0, 0, -5}, {0, 0, 2}, {0, 0, 0}, 1, 10, t));
    EXPECT_FLOAT_EQ(t, 2.0f);  // in units of the direction vector
    EXPECT_FALSE(RayBox({0, 0, -5}, {0, 0, 1}, Cube({0, 0, 0}, 1), 3.9f, t, n));
}

}  // namespace
}  // namespace engine::geometry
