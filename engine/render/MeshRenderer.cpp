/*
 * Registers the mesh renderer component, reads its mesh field ahead of the base renderer's fields,
 * and turns mesh names into meshes.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"

namespace engine {

HUEWAVE_COMPONENT(MeshRenderer, "Engine.MeshRenderer");

std::shared_ptr<Mesh> AssetKind<Mesh>::Load(const std::string& path, std::string& error) {
    // Each load of a builtin name builds a new mesh, unlike asset paths, which share one.
    if (path == "builtin:Cube") return Mesh::Cube();
    if (path == "builtin:Quad") return Mesh::Quad();
    return Mesh::Load(path, &error);
}

void MeshRenderer::Reflect(FieldVisitor& v) {
    v.Field("mesh", m_mesh, m_meshPath);
    Renderer::Reflect(v);
}

}  // namespace engine
