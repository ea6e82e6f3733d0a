#pragma once
// Draws a deformable mesh: blend-shape weights (0..100 each) and, for a mesh with a skin, the pose of
// its joints' transforms are applied on the CPU before drawing. BakeMesh writes the current pose into
// a mesh (the garment's mesh collider is rebuilt from it).
// Authored fields: "mesh", "materials", "blendShapeWeights", "rootBone" (the object the skeleton's
// top bones hang under, by path; this object when unset). Joints are found by their path below it and
// made from the mesh's rest pose when missing, so two meshes with one skeleton share its transforms.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

struct MeshSkin;
class Transform;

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

    // Copies the mesh in its current pose (blend shapes and skin applied, renderer's local space) into
    // `out`.
    void BakeMesh(Mesh& out) const;

    Transform* rootBone() const { return m_rootBone.get(); }
    // Changes the skeleton's parent; the joints are found (or made) again on the next pose.
    void SetRootBone(Transform* root);
    // The transforms of the skin's joints, in the skin's joint order (empty without a skin). Finds or
    // makes them first when needed.
    const std::vector<Ref<Transform>>& bones();

    void Awake() override;
    void Reflect(FieldVisitor& v) override;
    std::string TypeName() const override { return "Engine.SkinnedMeshRenderer"; }

protected:
    const Mesh* MeshToDraw() override;

private:
    void BindBones();
    // Per joint: bind-time mesh space to the renderer's local space now. False without a bound skin.
    bool JointMatrices(std::vector<Matrix4x4>& out) const;

    std::string m_meshPath;
    std::shared_ptr<Mesh> m_mesh;
    std::vector<float> m_weights;   // one per blend shape
    std::unique_ptr<Mesh> m_posed;  // blend-shaped copy drawn while any weight is set
    bool m_posedDirty = true;
    uint64_t m_bakedVersion = 0;  // version of the shared mesh the posed copy was made from
    Ref<Transform> m_rootBone;
    std::vector<Ref<Transform>> m_bones;    // one per joint of the mesh's skin
    const MeshSkin* m_boundSkin = nullptr;  // the skin m_bones were found for
    std::vector<Matrix4x4> m_posedJoints;   // joint matrices of the posed copy
};

}  // namespace engine
