/*
 * Keeps a CollisionMesh in step with its triangle source, either a shared Mesh or loose arrays,
 * and presents it to the physics code as a world-space shape. Both setters replace the collision
 * data as a whole.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    m_sharedMesh = std::move(mesh);
    if (!m_sharedMesh) {
        m_collision.reset();
        return;
    }
    m_collision = CollisionMesh::Make(m_sharedMesh->vertices, m_sharedMesh->triangles, m_sharedMesh->uv);
}

void MeshCollider::SetTriangles(std::vector<Vector3> positions, std::vector<std::uint32_t> indices,
                                std::vector<Vector2> uvs) {
    // Dropped so that sharedMesh() does not name a mesh the collision data no longer comes from.
    m_sharedMesh.reset();
    m_collision = CollisionMesh::Make(std::move(positions), std::move(indices), std::move(uvs));
}

ColliderShape MeshCollider::WorldShape() const {
    ColliderShape s;
    if (!m_collision || m_collision->bvh.triangleCount() == 0) return s;
    s.kind = ColliderShape::Kind::Mesh;
    // Plain pointers into m_collision: the shape must not outlive the collision mesh it was made
    // from.
    s.bvh = &m_collision->bvh;
    s.uvs = &m_collision->uvs;
    s.toWorld = transform()->localToWorldMatrix();
    s.toLocal = glm::inverse(s.toWorld);
    s.bounds = m_collision->bvh.bounds().Transformed(s.toWorld);
    return s;
}

void MeshCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v.Field("mesh", m_sharedMesh, m_meshPath, [this] {
        // Passes the current pointer back through the setter, which rebuilds m_collision or clears
        // it on null.
        std::shared_ptr<Mesh> mesh = m_sharedMesh;
        SetSharedMesh(std::move(mesh));
    });
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::MeshCollider, "Engine.MeshCollider");
