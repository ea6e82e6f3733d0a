#pragma once
// Draws a deformable mesh: blend-shape weights (0..100 each) are applied on the CPU before drawing.
// BakeMesh writes the current pose into a mesh (the garment's mesh collider is rebuilt from it).
// Authored fields: "mesh", "materials", "blendShapeWeights".
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    SkinnedMeshRenderer();
    ~SkinnedMeshRenderer() override;

    const std::shared_ptr<Mesh>& sharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // Weight of blend shape `index` (0..100); 0 for an index the mesh lacks.
    float GetBlendShapeWeight(int index) const;
    // Sets the weight; an index the mesh lacks is ignored.
    void SetBlendShapeWeight(int index, float weight);

    // Copies the mesh in its current pose (blend shapes applied, renderer's local space) into `out`.
    void BakeMesh(Mesh& out) const;

    void Awake() override;
    void Reflect(FieldVisitor& v) override;
    std::string TypeName() const override { return "Engine.SkinnedMeshRenderer"; }

protected:
    const Mesh* MeshToDraw() override;

private:
    std::string m_meshPath;
    std::shared_ptr<Mesh> m_mesh;
    std::vector<float> m_weights;   // one per blend shape
    std::unique_ptr<Mesh> m_posed;  // blend-shaped copy drawn while any weight is set
    bool m_posedDirty = true;
    uint64_t m_bakedVersion = 0;  // version of the shared mesh the posed copy was made from
};

}  // namespace engine
