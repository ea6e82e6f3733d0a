#pragma once
// The triangles a MeshCollider tests against, in the mesh's own space: positions, triangle indices,
// per-vertex texture coordinates and the BVH over them. Built once per mesh given to a collider.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/TriangleBvh.h"

namespace engine {

struct CollisionMesh {
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;  // triples
    std::vector<Vector2> uvs;            // one per position, or empty
    TriangleBvh bvh;

    static std::shared_ptr<const CollisionMesh> Make(std::vector<Vector3> positions,
                                                     std::vector<std::uint32_t> indices,
                                                     std::vector<Vector2> uvs = {});
};

}  // namespace engine
