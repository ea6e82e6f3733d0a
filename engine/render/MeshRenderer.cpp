#include "engine/render/MeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace engine {

HUEWAVE_COMPONENT(MeshRenderer, "Engine.MeshRenderer");

std::shared_ptr<Mesh> LoadMeshField(const std::string& value, const std::string& owner) {
    if (value.empty()) return nullptr;
    if (value == "builtin:Cube") return Mesh::Cube();
    if (value == "builtin:Quad") return Mesh::Quad();
    std::string error;
    auto mesh = Mesh::Load(value, &error);
    if (!mesh) Debug::LogError("renderer on '" + owner + "': " + error);
    return mesh;
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("mesh", m_meshPath);
    Renderer::Reflect(v);
}

void MeshRenderer::Awake() {
    Renderer::Awake();
    if (!m_mesh) m_mesh = LoadMeshField(m_meshPath, gameObject()->name());
}

}  // namespace engine
