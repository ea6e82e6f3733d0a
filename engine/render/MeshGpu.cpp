/*
 * Keeps a mesh's GPU buffers in step with its CPU arrays. Prepare returns the existing copy at
 * once when its version matches the mesh's, and otherwise packs positions, normals, UVs and
 * colours into one interleaved buffer and uploads that and the indices. The mesh owns the result,
 * so the returned pointer lasts no longer than the mesh or the next remake.
 */
#include "engine/render/MeshGpu.h"

#include <vector>

#include "engine/render/Device.h"
#include "engine/render/GLES.h"
#include "engine/render/Mesh.h"

namespace engine::render {

namespace {
// Twelve floats make 48 bytes per vertex: normals start at byte 12, UVs at 24 and colours at 32.
// The attribute pointers below must follow any change of this layout.
struct PackedVertex {
    float px, py, pz, nx, ny, nz, u, v, r, g, b, a;
};
}  // namespace

MeshGpu* MeshGpu::Prepare(const Mesh& mesh) {
    if (!Device::Get() || mesh.vertices.empty() || mesh.triangles.empty()) return nullptr;
    MeshGpu* gpu = mesh.gpu();
    if (gpu && gpu->vertexArray.Valid() && gpu->version == mesh.version()) return gpu;
    const bool remake = !gpu || !gpu->vertexArray.Valid();
    if (remake) {
        auto fresh = std::make_unique<MeshGpu>();
        fresh->vertexArray = GpuName::Create(GpuKind::VertexArray);
        fresh->vertexBuffer = GpuName::Create(GpuKind::Buffer);
        fresh->indexBuffer = GpuName::Create(GpuKind::Buffer);
        gpu = fresh.get();
        // Ownership moves to the mesh, but the object stays where it is, so gpu remains valid.
        mesh.SetGpu(std::move(fresh));
    } else {
        // Re-uploaded more than once: the mesh is animated (blend shapes), keep it in a dynamic buffer.
        gpu->dynamic = true;
    }
    std::vector<PackedVertex> packed(mesh.vertices.size());
    for (size_t i = 0; i < packed.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        // Vertices beyond the end of an empty or short array get a +y normal, UV (0, 0) and white.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 t = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0);
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        packed[i] = {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a};
    }
    glBindVertexArray(gpu->vertexArray.id());
    glBindBuffer(GL_ARRAY_BUFFER, gpu->vertexBuffer.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), gpu->dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex), nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<const void*>(offsetof(PackedVertex, nx)));
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<const void*>(offsetof(PackedVertex, u)));
    glEnableVertexAttribArray(kColor);
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, sizeof(PackedVertex),
                          reinterpret_cast<const void*>(offsetof(PackedVertex, r)));
    // This binding is stored in the bound vertex array, so it must come before
    // glBindVertexArray(0).
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->indexBuffer.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * 4),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    gpu->version = mesh.version();
    return gpu;
}

}  // namespace engine::render
