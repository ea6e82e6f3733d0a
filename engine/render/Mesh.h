#pragma once
// Triangle mesh kept on the CPU: positions, normals, UVs, indices, sub-meshes and blend shapes.
// Loaded from glTF 2.0 under assets/ or built in code; usable without a device (physics reads it for
// mesh colliders). The GPU copy is made lazily on the first draw and refreshed after MarkModified().
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/math/MathTypes.h"

namespace engine {

// Axis-aligned box in the mesh's local space.
struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half the size
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

// A morph target: per-vertex offsets added with weight/100 (weights run 0..100).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
    std::vector<Vector3> deltaNormals;  // empty when the source had none
};

// A range of `triangles` drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// The skeleton a skinned mesh was bound to, and how each vertex follows it. Shared (read-only) by
// copies of the mesh; SkinnedMeshRenderer poses the vertices from the joints' transforms.
struct MeshSkin {
    // A skeleton node: a joint or an ancestor of one, parents before children.
    struct Bone {
        std::string name;
        std::string path;  // "Hips/Spine": child names from the skeleton's top, as Transform::Find takes
        int parent = -1;   // index in `bones`, -1 at the top
        Vector3 localPosition{0, 0, 0};
        Quaternion localRotation{1, 0, 0, 0};
        Vector3 localScale{1, 1, 1};
    };
    std::vector<Bone> bones;
    std::vector<int> joints;              // per joint of the skin: its index in `bones`
    std::vector<Matrix4x4> bindposes;     // per joint: mesh space to the joint's space at bind time
    std::vector<glm::ivec4> boneIndices;  // per vertex: four joints (indices into `joints`)
    std::vector<Vector4> boneWeights;     // per vertex: their weights, summing to 1
};

namespace render {
struct MeshGpu;
}

class Mesh {
public:
    Mesh();
    ~Mesh();
    // A copy has its own (not yet made) GPU buffers.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;     // same count as vertices, or empty
    std::vector<Vector2> uv;          // same count as vertices, or empty; v = 0 at the image's bottom
    std::vector<uint32_t> triangles;  // three per triangle; front faces wind clockwise seen from outside
    std::vector<SubMesh> subMeshes;   // empty means one sub-mesh of all triangles
    std::vector<BlendShape> blendShapes;
    std::vector<Color> colors;             // same count as vertices, or empty (white)
    std::shared_ptr<const MeshSkin> skin;  // null for a mesh without a skeleton
    Bounds bounds;

    // Reads the first mesh of a .gltf/.glb file given by asset path ("meshes/Garment.gltf"); all its
    // triangle primitives become sub-meshes. nullptr and a message naming the file on failure.
    // Loaded meshes are shared: a second Load of the same path returns the same mesh while it lives.
    static std::shared_ptr<Mesh> Load(const std::string& assetPath, std::string* error);
    // A mesh from arrays; normals are computed when none are given. Bounds are computed.
    static std::shared_ptr<Mesh> FromArrays(std::vector<Vector3> vertices, std::vector<uint32_t> triangles,
                                            std::vector<Vector2> uv = {}, std::vector<Vector3> normals = {});
    // A unit quad in the XY plane facing -z (towards a camera looking along +z), UVs 0..1.
    static std::shared_ptr<Mesh> Quad();
    // A unit cube centred on the origin with per-face normals.
    static std::shared_ptr<Mesh> Cube();

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int subMeshCount() const { return subMeshes.empty() ? 1 : static_cast<int>(subMeshes.size()); }
    SubMesh GetSubMesh(int index) const;
    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // Index of the named blend shape, or -1.
    int GetBlendShapeIndex(const std::string& shapeName) const;

    void RecalculateBounds();
    void RecalculateNormals();
    // Checks that indices, normals, UVs and blend shapes fit the vertex count; a message when not.
    bool Validate(std::string* error) const;

    // Call after changing the arrays of a mesh that has been drawn: the GPU copy is re-made.
    void MarkModified() { ++m_version; }
    uint64_t version() const { return m_version; }

    // The renderer's GPU copy (made and refreshed by the render layer).
    render::MeshGpu* gpu() const { return m_gpu.get(); }
    void SetGpu(std::unique_ptr<render::MeshGpu> gpu) const;

private:
    uint64_t m_version = 1;
    mutable std::unique_ptr<render::MeshGpu> m_gpu;
};

// A mesh asset path, or "builtin:Cube" / "builtin:Quad".
template <>
struct AssetKind<Mesh> {
    static constexpr const char* name = "mesh";
    static std::shared_ptr<Mesh> Load(const std::string& path, std::string& error);
};

}  // namespace engine
