#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

HUEWAVE_COMPONENT(SkinnedMeshRenderer, "Engine.SkinnedMeshRenderer");

SkinnedMeshRenderer::SkinnedMeshRenderer() = default;
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("mesh", m_mesh, m_meshPath);
    Renderer::Reflect(v);
    v.Field("blendShapeWeights", m_weights);
}

void SkinnedMeshRenderer::Awake() {
    Renderer::Awake();
    // Fits the authored weights to the mesh's shapes.
    std::shared_ptr<Mesh> mesh = m_mesh;
    SetSharedMesh(std::move(mesh));
}

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Authored weights are kept for the shapes the mesh has.
    m_weights.resize(m_mesh ? static_cast<size_t>(m_mesh->blendShapeCount()) : 0, 0.0f);
    m_posed.reset();
    m_posedDirty = true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= static_cast<int>(m_weights.size())) return 0.0f;
    return m_weights[static_cast<size_t>(index)];
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= static_cast<int>(m_weights.size())) return;
    float& w = m_weights[static_cast<size_t>(index)];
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
    out.blendShapes.clear();
    for (size_t s = 0; s < m_mesh->blendShapes.size() && s < m_weights.size(); ++s) {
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
        if (len > 1e-12f) n /= len;
    }
    out.RecalculateBounds();
    out.MarkModified();
}

const Mesh* SkinnedMeshRenderer::MeshToDraw() {
    if (!m_mesh) return nullptr;
    bool anyWeight = false;
    for (float w : m_weights)
        anyWeight |= w != 0.0f;
    if (!anyWeight) return m_mesh.get();
    if (!m_posed) m_posed = std::make_unique<Mesh>();
    if (m_posedDirty || m_bakedVersion != m_mesh->version()) {
        // The posed copy keeps its GPU buffers across re-bakes: BakeMesh only bumps its version.
        BakeMesh(*m_posed);
        m_posedDirty = false;
        m_bakedVersion = m_mesh->version();
    }
    return m_posed.get();
}

}  // namespace engine
