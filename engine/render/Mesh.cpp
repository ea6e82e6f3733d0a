/*
 * Builds, checks and loads triangle meshes held in CPU arrays, and keeps a version number by which
 * the renderers can tell that their GPU copy is stale. Load turns an asset path into a shared
 * mesh: the glTF reader fills the arrays and Validate must accept them before the mesh is handed
 * out. FromArrays, Quad and Cube build meshes in code and fill in the bounds themselves, without
 * running Validate. A handler registered at start-up sends changed mesh files through the same
 * Load, so a reload meets the same checks.
 */
#include "engine/render/Mesh.h"
#include "engine/assets/SharedAssetCache.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/assets/AssetPaths.h"
#include "engine/assets/AssetReloads.h"
#include "engine/render/GltfReader.h"
#include "engine/render/MeshGpu.h"

namespace engine {

// The constructor and destructor are defined here because m_gpu is a unique_ptr to MeshGpu, which
// the header only forward-declares; destroying it needs the full type.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;

// Leaves out m_gpu and m_version, so the copy starts at version 1 without buffers. A new data
// field has to be added both here and in operator=, or copies silently lose it. The skin pointer
// is shared, not cloned.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      normals(o.normals),
      uv(o.uv),
      triangles(o.triangles),
      subMeshes(o.subMeshes),
      blendShapes(o.blendShapes),
      colors(o.colors),
      skin(o.skin),
      bounds(o.bounds) {}

Mesh& Mesh::operator=(const Mesh& o) {
    if (this == &o) return *this;
    name = o.name;
    vertices = o.vertices;
    normals = o.normals;
    uv = o.uv;
    triangles = o.triangles;
    subMeshes = o.subMeshes;
    blendShapes = o.blendShapes;
    colors = o.colors;
    skin = o.skin;
    bounds = o.bounds;
    // The target keeps the GPU copy it already had, so the version must grow for those buffers to
    // count as out of date.
    MarkModified();
    return *this;
}

// Const because drawing code holds a const Mesh; m_gpu is mutable for this. Any earlier GPU copy
// is destroyed by the move.
void Mesh::SetGpu(std::unique_ptr<render::MeshGpu> gpu) const {
    m_gpu = std::move(gpu);
}

SubMesh Mesh::GetSubMesh(int index) const {
    // Without sub-meshes the index is ignored and the whole triangle list comes back. Otherwise an
    // index out of range gives an empty range (0, 0).
    if (subMeshes.empty()) return {0, static_cast<uint32_t>(triangles.size())};
    if (index < 0 || index >= static_cast<int>(subMeshes.size())) return {};
    return subMeshes[static_cast<size_t>(index)];
}

// Compares names exactly; when two shapes share a name, the first one wins.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starts from the first vertex, not from zero, so a mesh lying away from the origin doesn't
    // get a box stretched to reach it. With x running from -1 to 3, the centre is 1 and the extent
    // 2.
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    // The i + 2 test leaves out an incomplete last triangle, and the range check below skips
    // triangles with bad indices, as this can run on arrays Validate hasn't seen.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Area-weighted: larger faces pull the shared normal more.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // A vertex used by no triangle, or only by zero-area ones, has a sum near zero; it gets
        // straight up instead of a division by zero.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    MarkModified();
}

// Stops at the first problem found and writes to error only on failure. Empty normals, uv and
// colours pass, since those arrays are optional.
bool Mesh::Validate(std::string* error) const {
    auto fail = [&](const std::string& what) {
        if (error) *error = "mesh '" + name + "': " + what;
        return false;
    };
    const size_t n = vertices.size();
    if (triangles.size() % 3 != 0) return fail("index count is not a multiple of 3");
    for (uint32_t i : triangles)
        if (i >= n)
            return fail("index " + std::to_string(i) + " is past the vertex count " + std::to_string(n));
    if (!normals.empty() && normals.size() != n) return fail("normal count differs from vertex count");
    if (!uv.empty() && uv.size() != n) return fail("uv count differs from vertex count");
    // The start is widened to size_t before the addition, so on a 64-bit build a huge start plus
    // count can't wrap around and pass.
    for (const SubMesh& s : subMeshes)
        if (static_cast<size_t>(s.indexStart) + s.indexCount > triangles.size())
            return fail("a sub-mesh runs past the index list");
    for (const BlendShape& b : blendShapes) {
        if (b.deltaVertices.size() != n) return fail("blend shape '" + b.name + "' has a wrong vertex count");
        if (!b.deltaNormals.empty() && b.deltaNormals.size() != n)
            return fail("blend shape '" + b.name + "' has a wrong normal count");
    }
    if (!colors.empty() && colors.size() != n) return fail("colour count differs from vertex count");
    if (skin) {
        if (skin->boneIndices.size() != n || skin->boneWeights.size() != n)
            return fail("bone weights do not match the vertex count");
        if (skin->bindposes.size() != skin->joints.size()) return fail("each joint needs one bind pose");
        for (int j : skin->joints)
            if (j < 0 || j >= static_cast<int>(skin->bones.size())) return fail("a joint names no bone");
        const int joints = static_cast<int>(skin->joints.size());
        // Vertices refer to entries of joints, not of bones, so the limit is the joint count: with
        // 3 joints, index 3 fails even if the skeleton has 10 bones. All four slots are checked,
        // whatever their weights.
        for (const glm::ivec4& b : skin->boneIndices)
            for (int k = 0; k < 4; ++k)
                if (b[k] < 0 || b[k] >= joints) return fail("a vertex is bound to a joint the skin lacks");
    }
    return true;
}

std::shared_ptr<Mesh> Mesh::FromArrays(std::vector<Vector3> verts, std::vector<uint32_t> tris,
                                       std::vector<Vector2> uvs, std::vector<Vector3> norms) {
    auto m = std::make_shared<Mesh>();
    m->vertices = std::move(verts);
    m->triangles = std::move(tris);
    m->uv = std::move(uvs);
    m->normals = std::move(norms);
    // Normals passed in are kept as they are, so their count must match the vertices; only an
    // empty list is computed.
    if (m->normals.empty()) m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    auto m = FromArrays({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                        {0, 2, 1, 0, 3, 2}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                        {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    m->name = "Quad";
    return m;
}

// Each face gets its own four vertices, 24 in all, because neighbouring faces need different
// normals and UVs at a shared corner.
std::shared_ptr<Mesh> Mesh::Cube() {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3];
            const Vector3 v = axes[(axis + 2) % 3];
            // Read before the four corners are appended, so that the face's indices 0 to 3 can be
            // offset to its own vertices.
            const uint32_t base = static_cast<uint32_t>(m->vertices.size());
            const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const Vector2& c : corners) {
                // Half a unit out along the normal, then -0.5 or 0.5 along u and v: corner (0, 0)
                // of the +x face lands at (0.5, -0.5, -0.5).
                m->vertices.push_back(n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f));
                m->normals.push_back(n);
                m->uv.push_back(c);
            }
            // Front faces wind clockwise seen from outside: cross(b - a, c - a) points along n.
            const bool outward = glm::dot(glm::cross(u, v), n) > 0;
            // cross(u, v) points along the positive axis, so positive faces use 0, 1, 2, 0, 2, 3
            // and negative ones the reverse, 0, 2, 1, 0, 3, 2.
            const uint32_t order[6] = {0, outward ? 1u : 2u, outward ? 2u : 1u,
                                       0, outward ? 2u : 3u, outward ? 3u : 2u};
            for (uint32_t i : order)
                m->triangles.push_back(base + i);
        }
    }
    m->RecalculateBounds();
    return m;
}

namespace {

// A changed mesh is checked here (loaded anew: the caller has made its cache forget it); the level
// is played again to take it in.
const bool s_reloader = [] {
    // The bool exists only so that its initialiser runs this registration during static
    // initialisation.
    AssetReloads::Register(
        {"mesh", {".gltf", ".glb"}, false, [](const std::string& path, std::vector<std::string>& errors) {
             std::string error;
             // The mesh is let go at once; what counts is whether the file reads and validates.
             if (Mesh::Load(path, &error)) return true;
             errors.push_back(error);
             return false;
         }});
    return true;
}();

}  // namespace

std::shared_ptr<Mesh> Mesh::Load(const std::string& assetPath, std::string* error) {
    static SharedAssetCache<Mesh> s_loaded;
    auto fail = [&](const std::string& what) -> std::shared_ptr<Mesh> {
        if (error) *error = assetPath + ": " + what;
        return nullptr;
    };
    // Checked before the cache and the file system are touched, so a refused path reaches neither.
    if (!AssetPaths::IsSafeRelative(assetPath)) return fail("not a plain relative asset path");
    return s_loaded.GetOrLoad(assetPath, [&]() -> std::shared_ptr<Mesh> {
        const std::string full = AssetPaths::Resolve(assetPath);
        std::error_code ec;  // a name too long for the file system is simply not there
        // The error_code overload reports trouble through ec instead of throwing, and such a path
        // then counts as not found.
        if (!std::filesystem::exists(full, ec)) return fail("file not found (" + full + ")");
        std::string why;
        auto mesh = render::ReadGltfMesh(full, &why);
        if (!mesh) return fail(why);
        // Validate's text already names the mesh, and fail puts the asset path in front:
        // "meshes/A.gltf: mesh 'A': index count is not a multiple of 3".
        if (!mesh->Validate(&why)) return fail(why);
        return mesh;
    });
}

}  // namespace engine
