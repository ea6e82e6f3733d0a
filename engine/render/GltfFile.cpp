/*
 * Parses glTF bytes with tinygltf, replacing its file reading and image decoding by callbacks.
 * LoadGltfFile fetches the bytes and hands them to LoadGltfBytes, which sets up the loader and
 * picks the binary or text parser. While parsing, the loader calls ReadInsideFolder for external
 * buffers, and a refusal there comes back through the loader's error text.
 */
#include "engine/render/GltfFile.h"

#include <tiny_gltf.h>

#include <filesystem>

#include "engine/assets/AssetFile.h"

namespace engine::render {

namespace {

namespace fs = std::filesystem;

// External buffers must sit in the glTF file's own folder tree: a crafted uri cannot read elsewhere.
bool ReadInsideFolder(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                      void* user) {
    std::error_code ec;  // a uri too long for the file system must not throw through the glTF reader
    // Both paths are resolved first, so that ".." parts and links are followed before the
    // comparison.
    const fs::path folder = fs::weakly_canonical(*static_cast<const std::string*>(user), ec);
    const fs::path target = ec ? fs::path() : fs::weakly_canonical(path, ec);
    if (ec) {
        if (err) *err += "buffer '" + path + "' cannot be read (" + ec.message() + ")\n";
        return false;
    }
    // For the folder /a/mesh, /a/mesh/buf/x.bin gives "buf/x.bin" and is read, while
    // /a/other/x.bin gives "../other/x.bin" and is refused. An empty result means no relative path
    // exists.
    auto rel = target.lexically_relative(folder);
    if (rel.empty() || rel.native().rfind("..", 0) == 0) {
        if (err) *err += "buffer '" + path + "' lies outside the mesh's folder\n";
        return false;
    }
    return tinygltf::ReadWholeFile(out, err, target.string(), nullptr);
}

// Images are not needed for meshes or clips; skip decoding them.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // Reporting success lets loading go on with the image left undecoded.
    return true;
}

}  // namespace

bool LoadGltfFile(const std::string& fullPath, tinygltf::Model& model, std::string* error) {
    std::string bytes;
    std::string why;
    if (!AssetFile::Read(fullPath, bytes, why)) {
        *error = "not a readable glTF file: " + why;
        return false;
    }
    return LoadGltfBytes(bytes, fullPath, model, error);
}

bool LoadGltfBytes(const std::string& bytes, const std::string& fullPath, tinygltf::Model& model,
                   std::string* error) {
    if (bytes.empty()) {
        *error = "the file is empty";
        return false;
    }
    tinygltf::TinyGLTF loader;
    std::string folder = fs::path(fullPath).parent_path().string();
    // The callbacks hold a pointer to `folder`, so it must live until the load below has returned.
    tinygltf::FsCallbacks callbacks{&tinygltf::FileExists, &tinygltf::ExpandFilePath, &ReadInsideFolder,
                                    &tinygltf::WriteWholeFile, &folder};
    loader.SetFsCallbacks(callbacks);
    loader.SetImageLoader(&SkipImage, nullptr);
    std::string err, warn;
    const bool binary = fs::path(fullPath).extension() == ".glb";
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, data, size, folder)
                           : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, folder);
    // The loader ends its messages with line breaks; trailing ones are cut off.
    if (!ok) {
        *error = "not a readable glTF file: " + (err.empty() ? std::string("unknown error") : err);
        while (!error->empty() && error->back() == '\n')
            error->pop_back();
    }
    return ok;
}

}  // namespace engine::render
