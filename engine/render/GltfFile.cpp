#include "engine/render/GltfFile.h"

#include <tiny_gltf.h>

#include <filesystem>

namespace engine::render {

namespace {

namespace fs = std::filesystem;

// External buffers must sit in the glTF file's own folder tree: a crafted uri cannot read elsewhere.
bool ReadInsideFolder(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                      void* user) {
    const fs::path folder = fs::weakly_canonical(*static_cast<const std::string*>(user));
    const fs::path target = fs::weakly_canonical(path);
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
    return true;
}

}  // namespace

bool LoadGltfFile(const std::string& fullPath, tinygltf::Model& model, std::string* error) {
    tinygltf::TinyGLTF loader;
    std::string folder = fs::path(fullPath).parent_path().string();
    tinygltf::FsCallbacks callbacks{&tinygltf::FileExists, &tinygltf::ExpandFilePath, &ReadInsideFolder,
                                    &tinygltf::WriteWholeFile, &folder};
    loader.SetFsCallbacks(callbacks);
    loader.SetImageLoader(&SkipImage, nullptr);
    std::string err, warn;
    const bool binary = fs::path(fullPath).extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, fullPath)
                           : loader.LoadASCIIFromFile(&model, &err, &warn, fullPath);
    if (!ok) {
        *error = "not a readable glTF file: " + (err.empty() ? std::string("unknown error") : err);
        while (!error->empty() && error->back() == '\n')
            error->pop_back();
    }
    return ok;
}

}  // namespace engine::render
