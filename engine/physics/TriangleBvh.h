#pragma once
// A bounding volume hierarchy over a triangle mesh (in the mesh's own space): nearest-hit rays and
// box queries in O(log n). Built by MeshCollider whenever its mesh is set; the contact pass and the
// ray queries of Physics walk it.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/physics/Aabb.h"

namespace engine {

class TriangleBvh {
public:
    struct Hit {
        int triangle = -1;
        float t = 0;  // along the ray's direction vector
        float u = 0;  // barycentric weight of the triangle's second corner
        float v = 0;  // barycentric weight of the third corner
    };

    // Indices are triples into `positions`; a triple naming a missing vertex is dropped.
    void Build(std::span<const Vector3> positions, std::span<const std::uint32_t> indices);
    void Clear();

    // Nearest triangle (either face) hit with 0 <= t <= tMax.
    bool Raycast(const Vector3& origin, const Vector3& dir, float tMax, Hit& hit) const;

    // Calls f(triangleIndex) for every triangle whose box meets `query`; f returns false to stop.
    // Returns false when f stopped the walk.
    template <class F>
    bool Query(const Aabb& query, F&& f) const {
        if (m_nodes.empty()) return true;
        int stack[64];
        int top = 0;
        stack[top++] = 0;
        while (top > 0) {
            const Node& node = m_nodes[stack[--top]];
            if (!node.bounds.Intersects(query)) continue;
            if (node.count > 0) {
                for (int i = node.first; i < node.first + node.count; ++i)
                    if (m_triBounds[m_order[i]].Intersects(query) && !f(m_order[i])) return false;
            } else {
                stack[top++] = node.first;
                stack[top++] = node.first + 1;
            }
        }
        return true;
    }

    int triangleCount() const { return static_cast<int>(m_tris.size()); }
    int nodeCount() const { return static_cast<int>(m_nodes.size()); }
    const Aabb& bounds() const { return m_bounds; }
    // Corner k (0..2) of a triangle, and the vertex index it came from.
    const Vector3& Corner(int triangle, int k) const { return m_tris[triangle].p[k]; }
    std::uint32_t CornerIndex(int triangle, int k) const { return m_tris[triangle].index[k]; }

private:
    struct Tri {
        Vector3 p[3];
        std::uint32_t index[3];
    };
    struct Node {
        Aabb bounds;
        int first = 0;  // leaf: first slot in m_order; inner: index of the left child (right = +1)
        int count = 0;  // triangles in a leaf, 0 for an inner node
    };
    void Split(int nodeIndex, int depth);

    std::vector<Tri> m_tris;
    std::vector<Aabb> m_triBounds;
    std::vector<Vector3> m_centroids;
    std::vector<int> m_order;
    std::vector<Node> m_nodes;
    Aabb m_bounds;
};

}  // namespace engine
