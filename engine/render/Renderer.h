#pragma once
// Base of the components that draw in cameras: shared materials (as authored, possibly shared with
// other renderers) and the renderer's own material instances, made on first access of material().
// Cameras find enabled renderers through Renderer::All().
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"

namespace engine {

class Camera;
class Material;
class Mesh;

class Renderer : public Behaviour {
public:
    Renderer();
    ~Renderer() override;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> sharedMaterial() const {
        return m_materials.empty() ? nullptr : m_materials[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    // The renderer's own copy of its first material, made from the shared one on first access; later
    // calls return the same copy. nullptr when there is no material.
    std::shared_ptr<Material> material();
    // Own copies of every material slot (made on first access).
    const std::vector<std::shared_ptr<Material>>& materials();
    // Makes `m` this renderer's own first material (no further copy is made of it).
    void SetMaterial(std::shared_ptr<Material> m);

    // Enabled, active and on a layer in `cullingMask`.
    bool IsVisibleTo(int cullingMask) const;
    // Draws with each material's passes; `viewProjection` maps world to clip space.
    virtual void Render(const Camera& camera, const Matrix4x4& viewProjection);
    // Draw order: the first material's queue.
    int renderQueue() const;

    // Enabled renderers of the world, in the order they were enabled.
    static const std::vector<Renderer*>& All();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

protected:
    // The mesh to draw now (blend-shaped for skinned renderers); nullptr draws nothing.
    virtual const Mesh* MeshToDraw() { return nullptr; }
    void DrawMesh(const Mesh& mesh, const Matrix4x4& objectToWorld, const Matrix4x4& viewProjection);

private:
    void Register();
    void Unregister();

    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<std::string> m_materialPaths;  // as authored, one per material; empty when set in code
    std::vector<bool> m_ownInstance;
    bool m_registered = false;
};

}  // namespace engine
