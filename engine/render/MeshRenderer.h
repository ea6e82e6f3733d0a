#pragma once
// Draws a static mesh with the renderer's materials at its scene object's transform.
// Authored fields: "mesh" (asset path, or "builtin:Cube" / "builtin:Quad") and "materials".
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    void Reflect(FieldVisitor& v) override;
    std::string TypeName() const override { return "Engine.MeshRenderer"; }

protected:
    const Mesh* MeshToDraw() override { return m_mesh.get(); }

private:
    std::string m_meshPath;
    std::shared_ptr<Mesh> m_mesh;
};

}  // namespace engine
