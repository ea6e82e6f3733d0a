#pragma once
// Opens a glTF 2.0 document (.gltf with its buffers, or .glb) for the engine's glTF readers (meshes,
// animation clips). Buffers are read only from the file's own folder tree; images are not decoded.
#include <string>

namespace tinygltf {
class Model;
}

namespace engine::render {

// False and a one-line reason on failure.
bool LoadGltfFile(const std::string& fullPath, tinygltf::Model& model, std::string* error);
// The same from the file's bytes; `fullPath` gives the folder buffers are read from and, by its
// extension, whether the bytes are .glb.
bool LoadGltfBytes(const std::string& bytes, const std::string& fullPath, tinygltf::Model& model,
                   std::string* error);

}  // namespace engine::render
