/*
 * Builds one engine Mesh from the first mesh of a glTF file, joining its primitives into shared
 * vertex arrays with one submesh each. MeshOf first sizes the blend shapes and reads the skeleton,
 * since AppendPrimitive relies on both, then appends the primitives in file order. Each append
 * must leave the vertex arrays in step: those in use hold one entry per vertex, with defaults
 * filling the gaps. Data is mirrored in x on the way in, and normals and bounds are worked out at
 * the end. On an error the partly built mesh is dropped and the caller gets nullptr.
 */
#include "engine/render/GltfReader.h"

#include <tiny_gltf.h>

#include <filesystem>

#include "engine/render/GltfAccessor.h"
#include "engine/render/GltfFile.h"
#include "engine/render/Mesh.h"

namespace engine::render {

namespace {

namespace fs = std::filesystem;

// glTF is right-handed: mirror x into the engine's left-handed axes.
Vector3 ToEngine(const AccessorView& a, size_t i) {
    return {-a.Get(i, 0), a.Get(i, 1), a.Get(i, 2)};
}

// Appends to `out`, so the caller must have filled it up to the primitive's first vertex. It
// serves normals and morph deltas alike, as both are directions that take the same x mirror as
// positions.
bool ReadVec3s(const tinygltf::Model& model, int accessor, size_t expect, std::vector<Vector3>& out,
               const char* what, std::string* error) {
    AccessorView view(model, accessor, error);
    if (!view.ok()) return false;
    // An accessor of another length would shift the entries of the primitives that follow.
    if (view.components() != 3 || view.count() != expect) {
        *error = std::string(what) + " accessor does not match the vertex count";
        return false;
    }
    for (size_t i = 0; i < view.count(); ++i)
        out.push_back(ToEngine(view, i));
    return true;
}

// Entries that are not strings become empty names instead of being skipped, so that name i still
// belongs to target i. MeshOf replaces empty or absent names with "shape0", "shape1" and so on.
std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh) {
    std::vector<std::string> names;
    if (mesh.extras.Has("targetNames")) {
        const auto& list = mesh.extras.Get("targetNames");
        for (size_t i = 0; i < list.ArrayLen(); ++i)
            names.push_back(list.Get(static_cast<int>(i)).IsString()
                                ? list.Get(static_cast<int>(i)).Get<std::string>()
                                : std::string());
    }
    return names;
}

// COLOR_0 (three or four components); a primitive without it is white, as in glTF.
bool ReadColors(const tinygltf::Model& model, const tinygltf::Primitive& prim, size_t n, Mesh& mesh,
                std::string* error) {
    // The primitive's positions are already in mesh.vertices, so taking n off gives its first
    // vertex.
    const size_t base = mesh.vertices.size() - n;
    auto it = prim.attributes.find("COLOR_0");
    if (it == prim.attributes.end()) {
        // Colours stay empty until a primitive brings some; after that, primitives without them
        // must add white to stay in step.
        if (!mesh.colors.empty()) mesh.colors.resize(base + n, Color::White());
        return true;
    }
    AccessorView colors(model, it->second, error);
    if (!colors.ok()) return false;
    if ((colors.components() != 3 && colors.components() != 4) || colors.count() != n) {
        *error = "COLOR_0 does not match the vertex count";
        return false;
    }
    // Gives white to earlier primitives that had no colours. With 4 such vertices before a
    // coloured primitive of 3, the array grows to 4 and then to 7.
    mesh.colors.resize(base, Color::White());
    for (size_t i = 0; i < n; ++i)
        mesh.colors.emplace_back(colors.Get(i, 0), colors.Get(i, 1), colors.Get(i, 2),
                                 colors.components() == 4 ? colors.Get(i, 3) : 1.0f);
    return true;
}

// JOINTS_0 / WEIGHTS_0 of a skinned primitive; weights are normalised to sum to 1.
bool ReadWeights(const tinygltf::Model& model, const tinygltf::Primitive& prim, size_t n, MeshSkin& skin,
                 std::string* error) {
    auto ji = prim.attributes.find("JOINTS_0");
    auto wi = prim.attributes.find("WEIGHTS_0");
    // Both attributes are needed: joints without weights, or weights without joints, count as
    // unweighted.
    if (ji == prim.attributes.end() || wi == prim.attributes.end()) {
        // Unweighted parts of a skinned mesh follow the first joint.
        skin.boneIndices.resize(skin.boneIndices.size() + n, glm::ivec4(0));
        skin.boneWeights.resize(skin.boneWeights.size() + n, Vector4(1, 0, 0, 0));
        return true;
    }
    AccessorView joints(model, ji->second, error);
    if (!joints.ok()) return false;
    AccessorView weights(model, wi->second, error);
    if (!weights.ok()) return false;
    if (joints.components() != 4 || weights.components() != 4 || joints.count() != n ||
        weights.count() != n) {
        *error = "JOINTS_0/WEIGHTS_0 do not match the vertex count";
        return false;
    }
    // JOINTS_0 values index the skin's joint list, not the bones, so the skeleton must have been
    // read before.
    const int jointCount = static_cast<int>(skin.joints.size());
    for (size_t i = 0; i < n; ++i) {
        glm::ivec4 b(0);
        Vector4 w(0);
        for (int k = 0; k < 4; ++k) {
            b[k] = static_cast<int>(joints.Get(i, k));
            w[k] = std::max(weights.Get(i, k), 0.0f);
            // A joint out of range matters only if it carries weight. In a slot with zero weight
            // it is reset to 0, so that later lookups stay in range.
            if (b[k] < 0 || b[k] >= jointCount) {
                if (w[k] > 0) {
                    *error = "a vertex is bound to joint " + std::to_string(b[k]) + " of a skin with " +
                             std::to_string(jointCount);
                    return false;
                }
                b[k] = 0;
            }
        }
        // Weights 0.5, 0.25, 0.25, 0.25 sum to 1.25 and become 0.4, 0.2, 0.2, 0.2. When the sum is
        // close to zero, dividing would be meaningless, so the vertex follows its first listed
        // joint fully.
        const float sum = w.x + w.y + w.z + w.w;
        skin.boneIndices.push_back(b);
        skin.boneWeights.push_back(sum > 1e-6f ? w / sum : Vector4(1, 0, 0, 0));
    }
    return true;
}

// Adds one primitive's vertices, colours, weights, triangles and morph deltas to the mesh.
// Positions go first, because they fix n and the other readers check their counts against it. A
// failure leaves the arrays half extended, so the caller must discard the mesh.
bool AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, size_t targetCount,
                     Mesh& mesh, MeshSkin* skin, std::string* error) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) {
        *error = "only triangle lists are supported (primitive mode " + std::to_string(prim.mode) + ")";
        return false;
    }
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) {
        *error = "a primitive has no POSITION";
        return false;
    }
    AccessorView positions(model, pos->second, error);
    if (!positions.ok()) return false;
    if (positions.components() != 3) {
        *error = "POSITION is not a 3-component accessor";
        return false;
    }
    // Where this primitive's vertices begin in the shared arrays; its indices are shifted by this
    // amount.
    const size_t base = mesh.vertices.size();
    const size_t n = positions.count();
    for (size_t i = 0; i < n; ++i)
        mesh.vertices.push_back(ToEngine(positions, i));

    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
        if (!ReadVec3s(model, it->second, n, mesh.normals, "NORMAL", error)) return false;
    } else {
        mesh.normals.resize(base + n, Vector3(0));  // filled by RecalculateNormals below
    }
    if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
        AccessorView uvs(model, it->second, error);
        if (!uvs.ok()) return false;
        if (uvs.components() != 2 || uvs.count() != n) {
            *error = "TEXCOORD_0 does not match the vertex count";
            return false;
        }
        // glTF puts the UV origin at the image's top-left; ours is bottom-left.
        for (size_t i = 0; i < n; ++i)
            mesh.uv.emplace_back(uvs.Get(i, 0), 1.0f - uvs.Get(i, 1));
    } else {
        // Zero coordinates keep uv in step with the vertices.
        mesh.uv.resize(base + n, Vector2(0));
    }
    if (!ReadColors(model, prim, n, mesh, error)) return false;
    if (skin && !ReadWeights(model, prim, n, *skin, error)) return false;

    // The index count is not known yet and is set after the triangles have been added.
    SubMesh sub{static_cast<uint32_t>(mesh.triangles.size()), 0};
    if (prim.indices >= 0) {
        AccessorView idx(model, prim.indices, error);
        if (!idx.ok()) return false;
        if (idx.count() % 3 != 0) {
            *error = "index count is not a multiple of 3";
            return false;
        }
        for (size_t i = 0; i + 2 < idx.count(); i += 3) {
            const uint32_t a = idx.GetIndex(i), b = idx.GetIndex(i + 1), c = idx.GetIndex(i + 2);
            // Indices are checked against this primitive's own count, before shifting, so one
            // cannot reach into a neighbour's vertices. This also catches the UINT32_MAX that
            // GetIndex returns for an unusable type.
            if (a >= n || b >= n || c >= n) {
                *error = "an index is past the primitive's vertex count";
                return false;
            }
            // The x mirror flips the winding; swap two corners to keep front faces in front.
            mesh.triangles.insert(mesh.triangles.end(),
                                  {static_cast<uint32_t>(base + a), static_cast<uint32_t>(base + c),
                                   static_cast<uint32_t>(base + b)});
        }
    } else {
        // Without indices, every three vertices in a row form a triangle, with the same corner
        // swap. With 7 vertices the loop runs at i = 0 and 3, and the last vertex stays unused.
        for (size_t i = 0; i + 2 < n; i += 3)
            mesh.triangles.insert(mesh.triangles.end(),
                                  {static_cast<uint32_t>(base + i), static_cast<uint32_t>(base + i + 2),
                                   static_cast<uint32_t>(base + i + 1)});
    }
    sub.indexCount = static_cast<uint32_t>(mesh.triangles.size()) - sub.indexStart;
    mesh.subMeshes.push_back(sub);

    // Runs over the mesh's full target count, not the primitive's, so that shapes this primitive
    // lacks still get zero deltas for its vertices.
    for (size_t t = 0; t < targetCount; ++t) {
        BlendShape& shape = mesh.blendShapes[t];
        shape.deltaVertices.resize(base, Vector3(0));
        if (t < prim.targets.size()) {
            const auto& target = prim.targets[t];
            if (auto it = target.find("POSITION"); it != target.end()) {
                if (!ReadVec3s(model, it->second, n, shape.deltaVertices, "morph POSITION", error))
                    return false;
            }
            if (auto it = target.find("NORMAL"); it != target.end()) {
                // Normal deltas stay empty until a primitive supplies them; earlier vertices then
                // get zeros, so that the new entries start at `base`.
                shape.deltaNormals.resize(base, Vector3(0));
                if (!ReadVec3s(model, it->second, n, shape.deltaNormals, "morph NORMAL", error)) return false;
            }
        }
        // Fills up with zeros when the target, or its POSITION, is absent.
        shape.deltaVertices.resize(base + n, Vector3(0));
        if (!shape.deltaNormals.empty()) shape.deltaNormals.resize(base + n, Vector3(0));
    }
    return true;
}

// Conjugates a glTF matrix by the x mirror, giving the same transform in the engine's axes.
Matrix4x4 MirrorX(const Matrix4x4& m) {
    Matrix4x4 out = m;
    // Negates the entries with exactly one index 0: the first row and first column except their
    // shared corner. A translation of x = 2, held in m[3][0], becomes -2, while the x scale in
    // m[0][0] stays.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if ((c == 0) != (r == 0)) out[c][r] = -m[c][r];
    return out;
}

// A node's rest transform in the engine's axes.
void NodePose(const tinygltf::Node& node, MeshSkin::Bone& bone) {
    if (node.matrix.size() == 16) {
        Matrix4x4 m;
        // Both sides store columns one after another: element 13 lands in column 3, row 1, the y
        // translation.
        for (int i = 0; i < 16; ++i)
            m[i / 4][i % 4] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        m = MirrorX(m);
        bone.localPosition = Vector3(m[3]);
        // The length of each of the first three columns is the scale on that axis. Dividing it out
        // below leaves the rotation that quat_cast expects.
        bone.localScale = {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])),
                           glm::length(Vector3(m[2]))};
        const glm::mat3 r(Vector3(m[0]) / bone.localScale.x, Vector3(m[1]) / bone.localScale.y,
                          Vector3(m[2]) / bone.localScale.z);
        bone.localRotation = glm::normalize(glm::quat_cast(r));
        return;
    }
    if (node.translation.size() == 3)
        bone.localPosition = {-static_cast<float>(node.translation[0]),
                              static_cast<float>(node.translation[1]),
                              static_cast<float>(node.translation[2])};
    if (node.rotation.size() == 4) {
        // Mirroring x keeps a rotation's x part and turns its y and z parts round.
        bone.localRotation = glm::normalize(
            Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                       -static_cast<float>(node.rotation[1]), -static_cast<float>(node.rotation[2])));
    }
    // The mirror leaves scale as it is, as MirrorX does for a matrix's diagonal.
    if (node.scale.size() == 3)
        bone.localScale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                           static_cast<float>(node.scale[2])};
}

// The skeleton of `skinIndex`: its joints and their ancestors, parents first, with paths from the top.
bool ReadSkeleton(const tinygltf::Model& model, int skinIndex, MeshSkin& skin, std::string* error) {
    const tinygltf::Skin& src = model.skins[static_cast<size_t>(skinIndex)];
    const size_t nodeCount = model.nodes.size();
    // glTF lists children only, so the parent links are worked out here; -1 marks a top node.
    std::vector<int> parent(nodeCount, -1);
    for (size_t i = 0; i < nodeCount; ++i)
        for (int c : model.nodes[i].children)
            if (c >= 0 && static_cast<size_t>(c) < nodeCount)
                parent[static_cast<size_t>(c)] = static_cast<int>(i);
    if (src.joints.empty()) {
        *error = "skin '" + src.name + "' has no joints";
        return false;
    }
    std::vector<bool> wanted(nodeCount, false);
    for (int j : src.joints) {
        if (j < 0 || static_cast<size_t>(j) >= nodeCount) {
            *error = "skin '" + src.name + "' names a missing joint node";
            return false;
        }
        // Ancestors are included because a joint's place depends on their transforms too. The
        // guard stops the walk if the links form a loop.
        for (int n = j, guard = 0; n >= 0 && guard <= static_cast<int>(nodeCount);
             n = parent[static_cast<size_t>(n)], ++guard)
            wanted[static_cast<size_t>(n)] = true;
    }
    // Maps a node to its place in skin.bones, or -1 while it is not listed.
    std::vector<int> boneOf(nodeCount, -1);
    // Depth-first from each top node, so a bone's parent is always listed before it.
    std::vector<int> stack;
    // Pushed in reverse, so that the lowest node number is popped first and bones keep the file's
    // order.
    for (size_t i = nodeCount; i-- > 0;)
        if (wanted[i] && parent[i] < 0) stack.push_back(static_cast<int>(i));
    while (!stack.empty()) {
        const int n = stack.back();
        stack.pop_back();
        // A node reached twice, for instance through two child lists, is listed once.
        if (boneOf[static_cast<size_t>(n)] >= 0) continue;
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(n)];
        MeshSkin::Bone bone;
        bone.name = node.name.empty() ? "node" + std::to_string(n) : node.name;
        // Paths use '/' between names, so a name holding one could not be told from two levels.
        if (bone.name.find('/') != std::string::npos) {
            *error = "joint node '" + bone.name + "' has a '/' in its name";
            return false;
        }
        bone.parent = parent[static_cast<size_t>(n)] >= 0
                          ? boneOf[static_cast<size_t>(parent[static_cast<size_t>(n)])]
                          : -1;
        // The parent's path is complete by now, since parents are listed first: "Hips" gives
        // "Hips/Spine" for its child.
        bone.path = bone.parent >= 0 ? skin.bones[static_cast<size_t>(bone.parent)].path + "/" + bone.name
                                     : bone.name;
        NodePose(node, bone);
        boneOf[static_cast<size_t>(n)] = static_cast<int>(skin.bones.size());
        skin.bones.push_back(bone);
        // Reversed for the same reason as the top nodes; children that lead to no joint are left
        // out.
        for (size_t c = node.children.size(); c-- > 0;) {
            const int child = node.children[c];
            if (child >= 0 && static_cast<size_t>(child) < nodeCount && wanted[static_cast<size_t>(child)])
                stack.push_back(child);
        }
    }
    // Keeps the skin's own joint order, because vertex joint numbers and bind matrices both follow
    // it.
    for (int j : src.joints)
        skin.joints.push_back(boneOf[static_cast<size_t>(j)]);

    // Without matrices in the file, the identity stands for each joint, as glTF defines.
    skin.bindposes.assign(src.joints.size(), Matrix4x4(1.0f));
    if (src.inverseBindMatrices >= 0) {
        AccessorView ibm(model, src.inverseBindMatrices, error);
        if (!ibm.ok()) return false;
        if (ibm.components() != 16 || ibm.count() != src.joints.size()) {
            *error = "skin '" + src.name + "' needs one inverse bind matrix per joint";
            return false;
        }
        for (size_t j = 0; j < ibm.count(); ++j) {
            Matrix4x4 m;
            for (int k = 0; k < 16; ++k)
                m[k / 4][k % 4] = ibm.Get(j, k);
            // Vertices are stored mirrored, so the bind matrices must be in the same axes.
            skin.bindposes[j] = MirrorX(m);
        }
    }
    return true;
}

// The skin of the first node that shows mesh 0, or -1.
int SkinOfFirstMesh(const tinygltf::Model& model) {
    for (const auto& node : model.nodes)
        if (node.mesh == 0 && node.skin >= 0 && node.skin < static_cast<int>(model.skins.size()))
            return node.skin;
    return -1;
}

}  // namespace

// The file's first mesh.
static std::shared_ptr<Mesh> MeshOf(const tinygltf::Model& model, const std::string& fullPath,
                                    std::string* error);

std::shared_ptr<Mesh> ReadGltfMesh(const std::string& fullPath, std::string* error) {
    tinygltf::Model model;
    if (!LoadGltfFile(fullPath, model, error)) return nullptr;
    return MeshOf(model, fullPath, error);
}

// Like ReadGltfMesh for bytes already in memory; the path still supplies the buffer folder, the
// format and a fallback name.
std::shared_ptr<Mesh> ReadGltfMeshFromBytes(const std::string& bytes, const std::string& fullPath,
                                            std::string* error) {
    tinygltf::Model model;
    if (!LoadGltfBytes(bytes, fullPath, model, error)) return nullptr;
    return MeshOf(model, fullPath, error);
}

static std::shared_ptr<Mesh> MeshOf(const tinygltf::Model& model, const std::string& fullPath,
                                    std::string* error) {
    if (model.meshes.empty()) {
        *error = "the file holds no mesh";
        return nullptr;
    }
    const tinygltf::Mesh& src = model.meshes[0];
    auto mesh = std::make_shared<Mesh>();
    // An unnamed mesh takes the file's name without extension: "props/chair.glb" gives "chair".
    mesh->name = src.name.empty() ? fs::path(fullPath).stem().string() : src.name;

    // Primitives may differ in their number of morph targets, so the largest decides. The shapes
    // must exist before AppendPrimitive indexes them.
    size_t targetCount = 0;
    for (const auto& prim : src.primitives)
        targetCount = std::max(targetCount, prim.targets.size());
    const auto names = TargetNames(src);
    mesh->blendShapes.resize(targetCount);
    for (size_t t = 0; t < targetCount; ++t)
        mesh->blendShapes[t].name =
            t < names.size() && !names[t].empty() ? names[t] : "shape" + std::to_string(t);

    std::shared_ptr<MeshSkin> skin;
    // Read before the primitives, because ReadWeights checks joint numbers against the finished
    // joint list.
    if (const int skinIndex = SkinOfFirstMesh(model); skinIndex >= 0) {
        skin = std::make_shared<MeshSkin>();
        std::string why;
        if (!ReadSkeleton(model, skinIndex, *skin, &why)) {
            *error = "mesh '" + src.name + "': " + why;
            return nullptr;
        }
    }

    bool anyMissingNormals = false;
    for (const auto& prim : src.primitives) {
        anyMissingNormals |= prim.attributes.find("NORMAL") == prim.attributes.end();
        std::string why;
        if (!AppendPrimitive(model, prim, targetCount, *mesh, skin.get(), &why)) {
            *error = "mesh '" + src.name + "': " + why;
            return nullptr;
        }
    }
    // Waits until the last primitive is in, as normals are worked out from the triangles. One
    // primitive without NORMAL is enough to start it.
    if (anyMissingNormals) mesh->RecalculateNormals();
    // Moved only now, since the loop above still fills the weights through `skin`.
    mesh->skin = std::move(skin);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine::render
