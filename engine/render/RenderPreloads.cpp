// Meshes and images read off the main thread for a scene being loaded (engine/assets/AssetPreload),
// and put on the device a slice a frame before the scene is built. Materials and shaders are left
// to the build itself: making them needs the GL context, which only the main thread holds.
#include "engine/assets/AssetPreload.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/Texture2D.h"

namespace engine::render {

namespace {

std::shared_ptr<void> LoadMesh(const std::string& path) {
    std::string error;
    auto mesh = Mesh::Load(path, &error);
    return error.empty() ? mesh : nullptr;
}

void UploadMesh(void* asset) {
    const auto* mesh = static_cast<const Mesh*>(asset);
    // A skinned mesh is drawn from its renderer's posed copy, never from the shared one.
    if (!mesh->skin) MeshGpu::Prepare(*mesh);
}

std::shared_ptr<void> LoadImage(const std::string& path) {
    std::string error;
    auto texture = Texture2D::Load(path, &error);
    return error.empty() ? texture : nullptr;
}

void UploadImage(void* asset) {
    static_cast<const Texture2D*>(asset)->NativeTexture();
}

struct Registrar {
    Registrar() {
        for (const char* suffix : {".gltf", ".glb"})
            AssetPreload::Register(suffix, &LoadMesh, &UploadMesh);
        for (const char* suffix : {".png", ".jpg", ".jpeg"})
            AssetPreload::Register(suffix, &LoadImage, &UploadImage);
    }
} s_registrar;

}  // namespace

}  // namespace engine::render
