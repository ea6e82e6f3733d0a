/*
 * Poses a mesh on the CPU and hands the renderer either the shared mesh or a private posed copy.
 * MeshToDraw binds the skin's joints to transforms, computes their matrices and calls BakeMesh
 * only when weights, joints or the shared mesh's version have changed. BakeMesh adds blend shapes
 * first and skins afterwards. m_posedDirty ties the parts together: whatever alters the pose
 * outside the joint matrices sets it, and a bake for drawing clears it.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Skinning.h"

namespace engine {

HUEWAVE_COMPONENT(SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer");

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("mesh", m_mesh, m_meshPath);
    Renderer::Reflect(v);
    v.Field("blendShapeWeights", m_weights);
    v.Field("rootBone", m_rootBone);
}

void SkinnedMeshRenderer::Awake() {
    Renderer::Awake();
    // Fits the authored weights to the mesh's shapes.
    std::shared_ptr<Mesh> mesh = m_mesh;
    // Reflect hands out the mesh and weights directly, so passing the mesh through the setter also
    // binds the skeleton and marks the pose dirty.
    SetSharedMesh(std::move(mesh));
}

void SkinnedMeshRenderer::SetRootBone(Transform* root) {
    m_rootBone = root;
    // No skin matches null, so the next BindBones looks the joints up again under the new root.
    m_boundSkin = nullptr;
    m_posedDirty = true;
}

// The reference is to the live list, which a later BindBones may clear and refill.
const std::vector<Ref<Transform>>& SkinnedMeshRenderer::bones() {
    BindBones();
    return m_bones;
}

// Does nothing while the skin is the bound one and all its joints are alive. Otherwise the whole
// list is rebuilt: joints that still exist are found by path, and only the missing ones are
// created.
void SkinnedMeshRenderer::BindBones() {
    const MeshSkin* skin = m_mesh ? m_mesh->skin.get() : nullptr;
    bool intact = skin == m_boundSkin;
    for (const Ref<Transform>& b : m_bones)
        intact = intact && b;
    if (intact) return;
    m_bones.clear();
    m_boundSkin = skin;
    m_posedDirty = true;
    if (!skin) return;
    Transform* root = m_rootBone ? m_rootBone.get() : transform();
    std::vector<Transform*> made(skin->bones.size(), nullptr);
    for (size_t i = 0; i < skin->bones.size(); ++i) {
        const MeshSkin::Bone& bone = skin->bones[i];
        Transform* t = root->Find(bone.path);
        if (!t) {
            SceneObject* o = World::Get().CreateObject(bone.name, gameObject()->scene());
            t = o->transform();
            // Indexing made by parent relies on the skin listing parents before their children; a
            // negative parent means a top bone, which hangs under root. The local rest pose is set
            // after parenting.
            t->SetParent(bone.parent >= 0 ? made[static_cast<size_t>(bone.parent)] : root, false);
            t->SetLocalPosition(bone.localPosition);
            t->SetLocalRotation(bone.localRotation);
            t->SetLocalScale(bone.localScale);
        }
        made[i] = t;
    }
    // bones is the whole hierarchy, while joints picks and orders the entries that bindposes and
    // the skinning refer to.
    for (int j : skin->joints)
        m_bones.emplace_back(made[static_cast<size_t>(j)]);
}

// Read right to left, the product takes a vertex from bind-time mesh space to the joint, then to
// world, then to the renderer's local space. A joint still in its bind pose relative to the
// renderer therefore leaves vertices where they were.
bool SkinnedMeshRenderer::JointMatrices(std::vector<Matrix4x4>& out) const {
    const MeshSkin* skin = m_mesh ? m_mesh->skin.get() : nullptr;
    if (!skin || skin != m_boundSkin || m_bones.size() != skin->joints.size()) return false;
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    out.resize(m_bones.size());
    for (size_t j = 0; j < m_bones.size(); ++j) {
        // A destroyed joint holds its bind pose.
        out[j] =
            m_bones[j] ? toLocal * m_bones[j]->localToWorldMatrix() * skin->bindposes[j] : Matrix4x4(1.0f);
    }
    return true;
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Authored weights are kept for the shapes the mesh has.
    m_weights.resize(m_mesh ? static_cast<size_t>(m_mesh->blendShapeCount()) : 0, 0.0f);
    // Dropping the copy makes the next posed draw build a new one from the new mesh.
    m_posed.reset();
    m_posedDirty = true;
    // The skeleton exists as soon as the mesh is set, so animators below the root find its joints.
    if (m_mesh && m_mesh->skin && gameObject()) BindBones();
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(m_weights.size())) return 0.0f;
    return m_weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= static_cast<int>(m_weights.size())) return;
    float& w = m_weights[static_cast<size_t>(index)];
    // An unchanged weight leaves the pose clean, so setting the same value every frame costs no
    // bake.
    if (w == weight) return;
    w = weight;
    m_posedDirty = true;
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    if (!m_mesh) {
        out = Mesh();
        return;
    }
    out = *m_mesh;
    // The deltas are added into the vertices below, so the copy must not carry the shapes as well.
    out.blendShapes.clear();
    for (size_t s = 0; s < m_mesh->blendShapes.size() && s < m_weights.size(); ++s) {
        // Weights are percentages: 50 gives k = 0.5, so a delta of 0.2 moves a vertex by 0.1.
        const float k = m_weights[s] / 100.0f;
        if (k == 0.0f) continue;
        const BlendShape& shape = m_mesh->blendShapes[s];
        for (size_t i = 0; i < out.vertices.size() && i < shape.deltaVertices.size(); ++i)
            out.vertices[i] += shape.deltaVertices[i] * k;
        for (size_t i = 0; i < out.normals.size() && i < shape.deltaNormals.size(); ++i)
            out.normals[i] += shape.deltaNormals[i] * k;
    }
    for (Vector3& n : out.normals) {
        const float len = glm::length(n);
        // Summed deltas change a normal's length; one near zero is left alone to avoid dividing by
        // zero.
        if (len > 1e-12f) n /= len;
    }
    std::vector<Matrix4x4> joints;
    // Skinning follows the blend shapes because their deltas are in the mesh's unposed space. If
    // the joints are not bound, the copy keeps its skin.
    if (m_mesh->skin && JointMatrices(joints)) {
        render::SkinVertices(*m_mesh->skin, joints, out.vertices, out.normals);
        out.skin.reset();  // the copy is posed already
    }
    out.RecalculateBounds();
    out.MarkModified();
}

const Mesh* SkinnedMeshRenderer::MeshToDraw() {
    if (!m_mesh) return nullptr;
    bool anyWeight = false;
    for (float w : m_weights)
        anyWeight |= w != 0.0f;
    if (m_mesh->skin) {
        BindBones();
        std::vector<Matrix4x4> joints;
        if (JointMatrices(joints)) {
            anyWeight = true;  // a skinned mesh always draws its posed copy
            // Exact comparison with the matrices of the last pose: joints that have not moved
            // cause no new bake.
            if (joints != m_posedJoints) {
                m_posedJoints = std::move(joints);
                m_posedDirty = true;
            }
        }
    }
    // With no weight set and no joint matrices the shared mesh is drawn directly, without a copy.
    if (!anyWeight) return m_mesh.get();
    if (!m_posed) m_posed = std::make_unique<Mesh>();
    // The version check catches edits to the shared mesh itself, which do not set m_posedDirty.
    if (m_posedDirty || m_bakedVersion != m_mesh->version()) {
        // The posed copy keeps its GPU buffers across re-bakes: BakeMesh only bumps its version.
        BakeMesh(*m_posed);
        m_posedDirty = false;
        m_bakedVersion = m_mesh->version();
    }
    return m_posed.get();
}

}  // namespace engine
