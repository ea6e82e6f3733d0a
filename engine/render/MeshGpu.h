#pragma once
// The GPU copy of a Mesh: one interleaved vertex buffer, one index buffer and a vertex array.
// Made and refreshed by the renderers (internal to engine/render).
#include <cstdint>

#include "engine/render/GpuName.h"

namespace engine {
class Mesh;
}

namespace engine::render {

// Vertex attribute slots every shader program is linked with.
enum AttributeSlot : uint32_t { kPosition = 0, kNormal = 1, kTexCoord = 2, kColor = 3 };

struct MeshGpu {
    GpuName vertexArray;
    GpuName vertexBuffer;
    GpuName indexBuffer;
    uint64_t version = 0;  // mesh version the buffers hold
    bool dynamic = false;

    // The mesh's GPU copy, made or refreshed as needed; nullptr without a device or for an empty mesh.
    static MeshGpu* Prepare(const Mesh& mesh);
};

}  // namespace engine::render
