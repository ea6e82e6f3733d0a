#pragma once
// A collider made of a triangle mesh (both faces solid to rays), tested through a BVH. Ray hits
// report the texture coordinate under the hit. Assigning `sharedMesh` (the garment's freshly baked
// mesh, at run time) rebuilds the BVH; changing a mesh's arrays later needs a new assignment.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionMesh.h"

namespace engine {

class Mesh;

class MeshCollider : public Collider {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return m_sharedMesh; }
    // Takes the mesh's triangles and UVs as they are now (mesh space = the object's local space).
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);
    // Triangles without a Mesh (tools, tests).
    void SetTriangles(std::vector<Vector3> positions, std::vector<std::uint32_t> indices,
                      std::vector<Vector2> uvs = {});
    const std::shared_ptr<const CollisionMesh>& collisionMesh() const { return m_collision; }

    ColliderShape WorldShape() const override;
    void Reflect(FieldVisitor& v) override;

private:
    std::string m_meshPath;  // asset path of a glTF mesh, authored
    std::shared_ptr<Mesh> m_sharedMesh;
    std::shared_ptr<const CollisionMesh> m_collision;
};

}  // namespace engine
