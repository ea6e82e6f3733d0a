// Arbitrary bytes as a glTF mesh file (.gltf text, or .glb when the first byte is odd): reading it
// reports faults and never crashes; a mesh it gives passes or fails validation cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/GltfReader.h"
#include "engine/render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string bytes(reinterpret_cast<const char*>(data), size);
    // Shipped seeds start with '{' (even); a leading odd byte picks the binary container.
    const bool binary = size > 0 && (data[0] & 1) && data[0] != '{';
    if (binary) bytes.erase(0, 1);
    const std::string path = std::string(HUEWAVE_FUZZ_ASSETS) + "/meshes/fuzz" + (binary ? ".glb" : ".gltf");
    std::string error;
    auto mesh = engine::render::ReadGltfMeshFromBytes(bytes, path, &error);
    if (mesh) mesh->Validate(&error);
    return 0;
}
