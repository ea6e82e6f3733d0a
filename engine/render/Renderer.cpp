/*
 * Keeps the list of enabled renderers and draws a mesh with a renderer's materials. Enabling adds
 * the object to a global list, and disabling or destroying takes it out. Three vectors run in
 * parallel, one entry per material slot: the material, its authored path, and whether it is this
 * renderer's private copy; code that changes one must keep the others the same length. DrawMesh
 * pairs the materials with sub-meshes and issues one draw per material pass.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/NoDestructor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CurrentPass.h"
#include "engine/render/Device.h"
#include "engine/render/DrawStats.h"
#include "engine/render/GLES.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

namespace {
std::vector<Renderer*>& Registry() {
    static NoDestructor<std::vector<Renderer*>> s_all;  // see NoDestructor.h
    return *s_all;
}
}  // namespace

Renderer::Renderer() = default;
Renderer::~Renderer() {
    // Covers destruction without a preceding OnDisable, which would leave a dangling pointer in
    // the list.
    Unregister();
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::Register() {
    // The flag keeps a renderer from being listed, and so drawn, twice.
    if (m_registered) return;
    Registry().push_back(this);
    m_registered = true;
}

void Renderer::Unregister() {
    if (!m_registered) return;
    auto& all = Registry();
    // std::remove keeps the remaining renderers in the order they were enabled.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    m_registered = false;
}

void Renderer::Reflect(FieldVisitor& v) {
    ListSlot slot;
    slot.size = [this] { return m_materials.size(); };
    slot.resize = [this](size_t n) {
        m_materials.resize(n);
        // After a resize every slot counts as shared again, so the next material() call copies it
        // before handing it out.
        m_ownInstance.assign(n, false);
        m_materialPaths.resize(n);
    };
    slot.visitElement = [this](size_t i, FieldVisitor& e, const char* name) {
        m_materialPaths.resize(m_materials.size());
        // The callback marks the slot as shared, so that a material assigned through the visitor
        // is not taken for a private copy.
        e.Field(name, m_materials[i], m_materialPaths[i], [this, i] { m_ownInstance[i] = false; });
    };
    v.ListField("materials", slot);
}

void Renderer::Awake() {
    // A material that failed to load (already reported with its file) draws with the fallback, so
    // the fault shows on screen.
    m_materialPaths.resize(m_materials.size());
    // Only a slot with an authored path but no material gets the fallback. A slot with neither
    // stays null, and DrawMesh skips it.
    for (size_t i = 0; i < m_materials.size(); ++i)
        if (!m_materials[i] && !m_materialPaths[i].empty())
            m_materials[i] = std::make_shared<Material>(Shader::Fallback());
}

void Renderer::OnEnable() {
    Register();
}
void Renderer::OnDisable() {
    Unregister();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownInstance.assign(m_materials.size(), false);
    m_materialPaths.assign(m_materials.size(), std::string());
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (m_materials.empty()) {
        m_materials.push_back(std::move(m));
        m_ownInstance.push_back(false);
        m_materialPaths.emplace_back();
    } else {
        m_materials[0] = std::move(m);
        m_ownInstance[0] = false;
        m_materialPaths.resize(m_materials.size());
        m_materialPaths[0].clear();
    }
}

// Copy on first access: the copy replaces the shared material in the slot, so changes to it do not
// reach other renderers. The flag stops a second copy.
std::shared_ptr<Material> Renderer::material() {
    if (m_materials.empty() || !m_materials[0]) return nullptr;
    if (!m_ownInstance[0]) {
        m_materials[0] = std::make_shared<Material>(*m_materials[0]);
        m_ownInstance[0] = true;
    }
    return m_materials[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    for (size_t i = 0; i < m_materials.size(); ++i)
        if (m_materials[i] && !m_ownInstance[i]) {
            m_materials[i] = std::make_shared<Material>(*m_materials[i]);
            m_ownInstance[i] = true;
        }
    return m_materials;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    SetSharedMaterial(std::move(m));
    // SetSharedMaterial has made sure that slot 0 exists. A null material is not flagged as owned.
    m_ownInstance[0] = m_materials[0] != nullptr;
}

bool Renderer::IsVisibleTo(int cullingMask) const {
    if (!isActiveAndEnabled()) return false;
    const int layer = gameObject()->layer();
    // The range test comes before the shift, since shifting by a negative count or by 32 and more
    // is undefined for an int. Layer 3, for example, tests the mask bit of value 8.
    return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0;
}

int Renderer::renderQueue() const {
    // 2000 is the number the shader parser gives to "opaque".
    return m_materials.empty() || !m_materials[0] ? 2000 : m_materials[0]->renderQueue();
}

void Renderer::Render(const Camera&, const Matrix4x4& viewProjection) {
    const Mesh* mesh = MeshToDraw();
    if (!mesh) return;
    DrawMesh(*mesh, transform()->localToWorldMatrix(), viewProjection);
}

void Renderer::DrawMesh(const Mesh& mesh, const Matrix4x4& objectToWorld, const Matrix4x4& viewProjection) {
    if (m_materials.empty()) return;
    render::MeshGpu* gpu = render::MeshGpu::Prepare(mesh);
    if (!gpu) return;
    const Matrix4x4 mvp = viewProjection * objectToWorld;
    const Matrix4x4 worldToObject = glm::inverse(objectToWorld);
    glBindVertexArray(gpu->vertexArray.id());
    // Extra materials beyond the sub-meshes draw the last sub-mesh again (an overlay pass).
    const int draws = std::max(mesh.subMeshCount(), static_cast<int>(m_materials.size()));
    // Both indices stop at their last entry. With 2 sub-meshes and 3 materials there are 3 draws,
    // the third using sub-mesh 1 with material 2; with 3 sub-meshes and 1 material, all use
    // material 0.
    for (int i = 0; i < draws; ++i) {
        const auto& mat =
            m_materials[static_cast<size_t>(std::min(i, static_cast<int>(m_materials.size()) - 1))];
        if (!mat) continue;
        const SubMesh sub = mesh.GetSubMesh(std::min(i, mesh.subMeshCount() - 1));
        if (sub.indexCount == 0) continue;
        for (int pass = 0; pass < mat->passCount(); ++pass) {
            if (!mat->SetPass(pass)) continue;
            // Read after SetPass has succeeded, because passes of one material can use different
            // programs.
            const render::ShaderProgram* program = render::CurrentPass::program;
            program->SetMatrix(render::Builtin::MatrixMVP, mvp);
            program->SetMatrix(render::Builtin::ObjectToWorld, objectToWorld);
            program->SetMatrix(render::Builtin::WorldToObject, worldToObject);
            glBindVertexArray(gpu->vertexArray.id());
            render::DrawStats::Count();
            // The last argument is a byte offset into the index buffer, and indices are 4 bytes:
            // an indexStart of 6 becomes offset 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(static_cast<uintptr_t>(sub.indexStart) * 4));
        }
    }
    // Unbound so that a later index buffer binding is not recorded in this mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace engine
