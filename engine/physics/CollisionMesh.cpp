#include "engine/physics/CollisionMesh.h"

namespace engine {

std::shared_ptr<const CollisionMesh> CollisionMesh::Make(std::vector<Vector3> positions,
                                                         std::vector<std::uint32_t> indices,
                                                         std::vector<Vector2> uvs) {
    auto m = std::make_shared<CollisionMesh>();
    m->positions = std::move(positions);
    m->indices = std::move(indices);
    // UVs that do not cover every vertex cannot be interpolated reliably; a hit then reports (0, 0).
    if (uvs.size() == m->positions.size()) m->uvs = std::move(uvs);
    m->bvh.Build(m->positions, m->indices);
    return m;
}

}  // namespace engine
