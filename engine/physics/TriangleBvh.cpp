/*
 * Copies a mesh's usable triangles, sorts them into a tree of boxes and finds the nearest ray hit
 * by walking it. Build fills the per-triangle arrays and a root over all of them, then Split
 * divides ranges recursively. Triangles themselves are not moved: Split reorders m_order, and each
 * leaf names a contiguous run of its slots. Build starts by clearing, so it can be called again
 * for a new mesh.
 */
#include "engine/physics/TriangleBvh.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Geometry.h"

namespace engine {

namespace {
constexpr int kLeafSize = 4;
constexpr int kBins = 12;
// Keeps the walk's fixed stack (64 entries) safe: a split never nests deeper than this.
constexpr int kMaxDepth = 48;

// Half the surface is enough because costs are only compared with one another. An empty box counts
// as 0, which matters for bins that received no triangle.
float HalfArea(const Aabb& b) {
    if (b.empty()) return 0;
    const Vector3 s = b.size();
    return s.x * s.y + s.y * s.z + s.z * s.x;
}
}  // namespace

void TriangleBvh::Clear() {
    m_tris.clear();
    m_triBounds.clear();
    m_centroids.clear();
    m_order.clear();
    m_nodes.clear();
    m_bounds = Aabb{};
}

void TriangleBvh::Build(std::span<const Vector3> positions, std::span<const std::uint32_t> indices) {
    Clear();
    const size_t n = positions.size();
    // An incomplete triple at the end is ignored: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        // Triangle numbers count the kept triples, so a drop shifts the later ones: if triple 1 is
        // dropped, triple 2 becomes triangle 1.
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
        Tri t;
        Aabb b;
        for (int k = 0; k < 3; ++k) {
            t.index[k] = indices[i + k];
            t.p[k] = positions[t.index[k]];
            b.Encapsulate(t.p[k]);
        }
        m_tris.push_back(t);
        m_triBounds.push_back(b);
        m_centroids.push_back(b.center());
        m_bounds.Encapsulate(b);
    }
    if (m_tris.empty()) return;
    m_order.resize(m_tris.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = static_cast<int>(i);
    // A binary tree with n non-empty leaves has at most 2n - 1 nodes, so Split's push_backs never
    // reallocate.
    m_nodes.reserve(2 * m_tris.size());
    Node root;
    root.first = 0;
    root.count = static_cast<int>(m_tris.size());
    root.bounds = m_bounds;
    m_nodes.push_back(root);
    Split(0, 0);
}

// Binned surface-area split along the widest axis of the centroids.
void TriangleBvh::Split(int nodeIndex, int depth) {
    const int first = m_nodes[nodeIndex].first;
    const int count = m_nodes[nodeIndex].count;
    // At the depth limit a leaf may hold more than kLeafSize triangles.
    if (count <= kLeafSize || depth >= kMaxDepth) return;

    Aabb centroidBounds;
    for (int i = first; i < first + count; ++i)
        centroidBounds.Encapsulate(m_centroids[m_order[i]]);
    const Vector3 extent = centroidBounds.size();
    int axis = 0;
    if (extent.y > extent[axis]) axis = 1;
    if (extent.z > extent[axis]) axis = 2;
    if (extent[axis] <= 0) return;  // all centroids coincide: keep one leaf

    struct Bin {
        Aabb bounds;
        int count = 0;
    } bins[kBins];
    const float lo = centroidBounds.min[axis];
    const float scale = kBins / extent[axis];
    auto binOf = [&](int tri) {
        // The highest centroid would land one past the end, hence the min: with lo 0 and extent 6
        // the scale is 2, so 5.9 goes to bin 11 and 6 gives 12, clamped to 11.
        return std::min(kBins - 1, static_cast<int>((m_centroids[tri][axis] - lo) * scale));
    };
    for (int i = first; i < first + count; ++i) {
        Bin& b = bins[binOf(m_order[i])];
        b.bounds.Encapsulate(m_triBounds[m_order[i]]);
        ++b.count;
    }
    float rightArea[kBins];
    int rightCount[kBins];
    Aabb acc;
    int accCount = 0;
    // Sweeping from the right first stores the box area and count of bins i to 11, so the left
    // sweep below can price every split in one pass.
    for (int i = kBins - 1; i > 0; --i) {
        acc.Encapsulate(bins[i].bounds);
        accCount += bins[i].count;
        rightArea[i] = HalfArea(acc);
        rightCount[i] = accCount;
    }
    float bestCost = INFINITY;
    int bestSplit = -1;
    acc = Aabb{};
    accCount = 0;
    for (int i = 1; i < kBins; ++i) {
        acc.Encapsulate(bins[i - 1].bounds);
        accCount += bins[i - 1].count;
        if (accCount == 0 || rightCount[i] == 0) continue;
        // Split i puts bins 0 to i - 1 on the left. The cost is each side's area times its
        // triangles, a measure of how often a ray enters a box and how much it must test there.
        const float cost = HalfArea(acc) * accCount + rightArea[i] * rightCount[i];
        if (cost < bestCost) {
            bestCost = cost;
            bestSplit = i;
        }
    }
    if (bestSplit < 0) return;
    // Only ranges of 5 to 8 triangles may stay a leaf because splitting does not pay; larger ones
    // are split even at a worse cost.
    if (bestCost >= HalfArea(m_nodes[nodeIndex].bounds) * count && count <= 2 * kLeafSize) return;

    auto mid = std::partition(m_order.begin() + first, m_order.begin() + first + count,
                              [&](int tri) { return binOf(tri) < bestSplit; });
    const int leftCount = static_cast<int>(mid - (m_order.begin() + first));
    if (leftCount == 0 || leftCount == count) return;

    // The children are pushed as neighbours, since an inner node stores only the left index and
    // the walks take the right one as + 1.
    const int left = static_cast<int>(m_nodes.size());
    Node l, r;
    l.first = first;
    l.count = leftCount;
    r.first = first + leftCount;
    r.count = count - leftCount;
    for (int i = l.first; i < l.first + l.count; ++i)
        l.bounds.Encapsulate(m_triBounds[m_order[i]]);
    for (int i = r.first; i < r.first + r.count; ++i)
        r.bounds.Encapsulate(m_triBounds[m_order[i]]);
    m_nodes.push_back(l);
    m_nodes.push_back(r);
    // From here first means a child node instead of a slot in m_order, and count 0 marks the node
    // as inner.
    m_nodes[nodeIndex].first = left;
    m_nodes[nodeIndex].count = 0;
    Split(left, depth + 1);
    Split(left + 1, depth + 1);
}

bool TriangleBvh::Raycast(const Vector3& origin, const Vector3& dir, float tMax, Hit& hit) const {
    if (m_nodes.empty()) return false;
    const Vector3 invDir(1.0f / dir.x, 1.0f / dir.y, 1.0f / dir.z);
    float best = tMax;
    bool found = false;
    struct Entry {
        int node;
        float t;
    };
    // Each inner node pops one entry and pushes at most two, so the stack gains one per level:
    // with depth capped at 48 it holds at most 49.
    Entry stack[64];
    int top = 0;
    float tRoot;
    if (!geometry::RayAabb(origin, invDir, m_nodes[0].bounds, best, tRoot)) return false;
    stack[top++] = {0, tRoot};
    while (top > 0) {
        const Entry e = stack[--top];
        // A box entered exactly at the best distance is still opened, because it may hold an
        // equally near triangle with a lower index.
        if (e.t > best) continue;
        const Node& node = m_nodes[e.node];
        if (node.count > 0) {
            for (int i = node.first; i < node.first + node.count; ++i) {
                const Tri& tri = m_tris[m_order[i]];
                float t, u, v;
                if (geometry::RayTriangle(origin, dir, tri.p[0], tri.p[1], tri.p[2], best, t, u, v)) {
                    // Equal distances (a ray through a shared edge) keep the lower triangle index.
                    if (!found || t < best || (t == best && m_order[i] < hit.triangle)) {
                        best = t;
                        hit = {m_order[i], t, u, v};
                        found = true;
                    }
                }
            }
            continue;
        }
        float t0, t1;
        const bool h0 = geometry::RayAabb(origin, invDir, m_nodes[node.first].bounds, best, t0);
        const bool h1 = geometry::RayAabb(origin, invDir, m_nodes[node.first + 1].bounds, best, t1);
        // Nearer child on top of the stack.
        if (h0 && h1) {
            if (t0 <= t1) {
                stack[top++] = {node.first + 1, t1};
                stack[top++] = {node.first, t0};
            } else {
                stack[top++] = {node.first, t0};
                stack[top++] = {node.first + 1, t1};
            }
        } else if (h0) {
            stack[top++] = {node.first, t0};
        } else if (h1) {
            stack[top++] = {node.first + 1, t1};
        }
    }
    return found;
}

}  // namespace engine
