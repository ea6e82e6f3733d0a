/*
 * Poses each vertex by blending its joints' matrices into one weighted average, then applies that
 * matrix to the position and, where a normal exists, to the normal.
 */
#include "engine/render/Skinning.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/Mesh.h"

namespace engine::render {

void SkinVertices(const MeshSkin& skin, const std::vector<Matrix4x4>& jointMatrices,
                  std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
    const size_t n = std::min(vertices.size(), skin.boneWeights.size());
    const int joints = static_cast<int>(jointMatrices.size());
    for (size_t i = 0; i < n; ++i) {
        const glm::ivec4& b = skin.boneIndices[i];
        const Vector4& w = skin.boneWeights[i];
        Matrix4x4 m(0.0f);
        float total = 0;
        for (int k = 0; k < 4; ++k) {
            // Empty slots and joints outside the matrix list add nothing, neither to the matrix
            // nor to the total.
            if (w[k] <= 0 || b[k] < 0 || b[k] >= joints) continue;
            m += jointMatrices[static_cast<size_t>(b[k])] * w[k];
            total += w[k];
        }
        if (total <= 0) continue;  // an unweighted vertex stays where it was bound
        // Rescales what was kept to a weight of one: 0.5 and 0.3 become 0.625 and 0.375.
        m /= total;
        vertices[i] = Vector3(m * Vector4(vertices[i], 1.0f));
        if (i < normals.size()) {
            // The inverse transpose keeps normals perpendicular under non-uniform joint scale.
            const Vector3 nn = glm::inverseTranspose(glm::mat3(m)) * normals[i];
            const float len = glm::length(nn);
            // A normal squashed to almost nothing keeps its old value.
            if (len > 1e-12f) normals[i] = nn / len;
        }
    }
}

}  // namespace engine::render
