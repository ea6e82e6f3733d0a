// Meshes built in code and read from glTF, without a device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/AssetPaths.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Every triangle's cross(b - a, c - a) points along the face normal.
void ExpectFrontFacesOutward(const Mesh& m) {
    // Expects whole triangles, indices within range and one normal per vertex; none of this is
    // checked here.
    for (size_t i = 0; i < m.triangles.size(); i += 3) {
        const Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                      c = m.vertices[m.triangles[i + 2]];
        // Only the sign of the dot product is used, so the three vertex normals are summed without
        // being scaled back to unit length.
        const Vector3 n =
            m.normals[m.triangles[i]] + m.normals[m.triangles[i + 1]] + m.normals[m.triangles[i + 2]];
        const Vector3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;  // degenerate (a sphere's pole)
        // A failed ASSERT leaves only this helper, so the calling test carries on with its next
        // line.
        ASSERT_GT(glm::dot(face, n), 0.0f) << "triangle " << i / 3;
    }
}

TEST(Mesh, BuiltInShapesWindOutwardWithBounds) {
    auto cube = Mesh::Cube();
    // Each of the 6 faces has 4 corners of its own, because a corner shared by three faces could
    // hold only one normal: 6 x 4 = 24. Two triangles a face give 6 x 2 x 3 = 36 indices.
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->triangles.size(), 36u);
    ExpectFrontFacesOutward(*cube);
    EXPECT_EQ(cube->bounds.extents, Vector3(0.5f));
    auto quad = Mesh::Quad();
    ExpectFrontFacesOutward(*quad);
    EXPECT_EQ(quad->normals[0], Vector3(0, 0, -1));
}

TEST(Mesh, FromArraysComputesNormalsAndBounds) {
    // With b - a = (0, 2, 0) and c - a = (2, 0, 0) the cross product is (0, 0, -4), so the unit
    // normal is -z. The points span 0 to 2 in x and y, which puts the centre at (1, 1, 0).
    auto m = Mesh::FromArrays({{0, 0, 0}, {0, 2, 0}, {2, 0, 0}}, {0, 1, 2});
    EXPECT_EQ(m->normals.size(), 3u);
    EXPECT_NEAR(m->normals[0].z, -1.0f, 1e-6f);
    EXPECT_EQ(m->bounds.center, Vector3(1, 1, 0));
    std::string error;
    EXPECT_TRUE(m->Validate(&error)) << error;
    // This leaves four indices, not a multiple of three, and 7 is past the three vertices. The
    // test does not pin down which of the two Validate reports.
    m->triangles.push_back(7);
    EXPECT_FALSE(m->Validate(&error));
}

TEST(Mesh, LoadsGltfWithUvsMorphTargetsAndEngineAxes) {
    std::string error;
    auto m = Mesh::Load("meshes/Garment.gltf", &error);
    ASSERT_TRUE(m) << error;
    EXPECT_EQ(m->name, "Garment");
    EXPECT_EQ(m->vertexCount(), 99);
    // A grid of 8 by 10 cells with two triangles each; its 9 by 11 corners are the 99 vertices
    // above.
    EXPECT_EQ(m->triangles.size(), 8u * 10u * 6u);
    ASSERT_EQ(m->blendShapeCount(), 2);
    EXPECT_EQ(m->GetBlendShapeIndex("Fold"), 1);
    EXPECT_EQ(m->GetBlendShapeIndex("Missing"), -1);
    // Vertex 0 is the file's (-0.5, 0, 0) at uv (0, 1) from the top: mirrored x, UV origin bottom-left.
    EXPECT_FLOAT_EQ(m->vertices[0].x, 0.5f);
    EXPECT_FLOAT_EQ(m->uv[0].y, 0.0f);
    // Negative because it points from x = 0.5 towards the middle: at full weight vertex 0 ends up
    // at 0.3.
    EXPECT_FLOAT_EQ(m->blendShapes[0].deltaVertices[0].x, -0.2f);
    // Mirroring one axis turns every triangle's winding over, so this holds only if the index
    // order is swapped along with it.
    ExpectFrontFacesOutward(*m);
    EXPECT_EQ(Mesh::Load("meshes/Garment.gltf", &error), m) << "loaded meshes are shared while alive";
    auto droplet = Mesh::Load("meshes/Droplet.gltf", &error);
    ASSERT_TRUE(droplet) << error;
    ExpectFrontFacesOutward(*droplet);
}

TEST(Mesh, LoadErrorsNameTheFile) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("hw_mesh_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "meshes");
    // Each stream is a temporary, closed at the end of its statement, so the files are complete
    // before Load reads them.
    std::ofstream(dir / "meshes/Broken.gltf") << "{ not json";
    std::ofstream(dir / "meshes/Escape.gltf")
        << R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "../secret.bin"}]})";
    // The file that the escaping URI points to does exist, so the load has to fail on the path and
    // not on a missing file.
    std::ofstream(dir / "secret.bin") << "abcd";
    // One vertex of data, but a count whose byte span wraps around to 12 in 64 bits.
    std::ofstream(dir / "meshes/Wrapping.gltf") << R"({"asset": {"version": "2.0"},
               "buffers": [{"byteLength": 12, "uri": "data:application/octet-stream;base64,AAAAAAAAAAAAAAAA"}],
               "bufferViews": [{"buffer": 0, "byteLength": 12}],
               "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3",
                              "count": 4611686018427387905}],
               "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}]})";
    // The root is shared by the whole process, so it is kept here and put back for the tests that
    // load shipped assets.
    const std::string oldRoot = AssetPaths::Root();
    AssetPaths::SetRoot(dir.string());
    // The wrapping count is 2^62 + 1. Times 12 bytes a vertex that makes 3 x 2^64 + 12, which
    // leaves 12 in 64 bits, exactly the buffer's length, so a check on the wrapped product would
    // pass.
    struct Case {
        const char* path;
        const char* says;
    } cases[] = {{"meshes/Missing.gltf", "not found"},
                 {"meshes/Broken.gltf", "not a readable glTF"},
                 {"meshes/Escape.gltf", "outside the mesh's folder"},
                 {"meshes/Wrapping.gltf", "runs past its buffer"},
                 {"../etc/passwd", "not a plain relative"}};
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(Mesh::Load(c.path, &error), nullptr) << c.path;
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    AssetPaths::SetRoot(oldRoot);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
