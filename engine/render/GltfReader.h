#pragma once
// Reads the first mesh of a glTF 2.0 file (.gltf with its buffers, or .glb) into a Mesh, converted to
// the engine's left-handed axes and bottom-left UV origin: vertex colours, blend shapes and, when a
// node shows the mesh with a skin, its skeleton and joint weights. Used by Mesh::Load.
#include <memory>
#include <string>

namespace engine {
class Mesh;
}

namespace engine::render {

std::shared_ptr<Mesh> ReadGltfMesh(const std::string& fullPath, std::string* error);
// The same from the file's bytes; `fullPath` gives the folder external buffers are read from and,
// by its extension, whether the bytes are .glb.
std::shared_ptr<Mesh> ReadGltfMeshFromBytes(const std::string& bytes, const std::string& fullPath,
                                            std::string* error);

}  // namespace engine::render
