#pragma once
// Linear blend skinning on the CPU: moves a skinned mesh's vertices and normals by the weighted
// matrices of their joints. SkinnedMeshRenderer calls it when it draws or bakes a posed mesh.
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {
struct MeshSkin;
}

namespace engine::render {

// `jointMatrices[j]` maps joint j's bind-time mesh space to the mesh space of now (one per joint of
// `skin`). Vertices and normals are posed in place; normals come out unit length.
void SkinVertices(const MeshSkin& skin, const std::vector<Matrix4x4>& jointMatrices,
                  std::vector<Vector3>& vertices, std::vector<Vector3>& normals);

}  // namespace engine::render
