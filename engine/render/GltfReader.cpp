#include "engine/render/GltfReader.h"

#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>

#include "engine/assets/AssetFile.h"
#include "engine/render/Mesh.h"

namespace engine::render {

namespace {

namespace fs = std::filesystem;

// External buffers must sit in the glTF file's own folder tree: a crafted uri cannot read elsewhere.
bool ReadInsideFolder(std::vector<unsigned char>* out, std::string* err, const std::string& path,
                      void* user) {
    std::error_code ec;  // a uri too long for the file system must not throw through the glTF reader
    const fs::path folder = fs::weakly_canonical(*static_cast<const std::string*>(user), ec);
    const fs::path target = ec ? fs::path() : fs::weakly_canonical(path, ec);
    if (ec) {
        if (err) *err += "buffer '" + path + "' cannot be read (" + ec.message() + ")\n";
        return false;
    }
    auto rel = target.lexically_relative(folder);
    if (rel.empty() || rel.native().rfind("..", 0) == 0) {
        if (err) *err += "buffer '" + path + "' lies outside the mesh's folder\n";
        return false;
    }
    return tinygltf::ReadWholeFile(out, err, target.string(), nullptr);
}

// Images are not needed for meshes; skip decoding them.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    return true;
}

// Reads accessor element i as `n` floats (normalised integers are scaled to 0..1 / -1..1).
class AccessorView {
public:
    AccessorView(const tinygltf::Model& model, int index, std::string* error) {
        if (index < 0 || index >= static_cast<int>(model.accessors.size())) {
            *error = "accessor " + std::to_string(index) + " does not exist";
            return;
        }
        m_acc = &model.accessors[static_cast<size_t>(index)];
        if (m_acc->sparse.isSparse) {
            *error = "sparse accessors are not supported";
            return;
        }
        if (m_acc->bufferView < 0 || m_acc->bufferView >= static_cast<int>(model.bufferViews.size())) {
            *error = "accessor " + std::to_string(index) + " has no buffer view";
            return;
        }
        const auto& view = model.bufferViews[static_cast<size_t>(m_acc->bufferView)];
        if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
            *error = "buffer view points at a missing buffer";
            return;
        }
        const auto& buffer = model.buffers[static_cast<size_t>(view.buffer)];
        m_components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(m_acc->type));
        m_componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(m_acc->componentType));
        if (m_components <= 0 || m_componentSize <= 0) {
            *error = "accessor " + std::to_string(index) + " has an unknown element type";
            return;
        }
        const size_t elementSize = static_cast<size_t>(m_components * m_componentSize);
        m_stride = view.byteStride ? view.byteStride : elementSize;
        // Offsets and counts come from the file: compare in ways that cannot wrap around.
        const size_t size = buffer.data.size();
        const size_t count = m_acc->count;
        const bool fits =
            view.byteOffset <= size && view.byteLength <= size - view.byteOffset &&
            m_acc->byteOffset <= view.byteLength &&
            (count == 0 || (elementSize <= view.byteLength - m_acc->byteOffset &&
                            count - 1 <= (view.byteLength - m_acc->byteOffset - elementSize) / m_stride));
        const size_t start = view.byteOffset + m_acc->byteOffset;
        if (!fits) {
            *error = "accessor " + std::to_string(index) + " runs past its buffer";
            return;
        }
        m_data = buffer.data.data() + start;
        m_ok = true;
    }

    bool ok() const { return m_ok; }
    size_t count() const { return m_acc->count; }
    int components() const { return m_components; }

    float Get(size_t i, int c) const {
        const unsigned char* p = m_data + i * m_stride + static_cast<size_t>(c * m_componentSize);
        const bool norm = m_acc->normalized;
        switch (m_acc->componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float f;
                std::memcpy(&f, p, 4);
                return f;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return norm ? *p / 255.0f : *p;
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                const float v = static_cast<float>(static_cast<int8_t>(*p));
                return norm ? std::max(v / 127.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return norm ? v / 65535.0f : v;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                int16_t v;
                std::memcpy(&v, p, 2);
                return norm ? std::max(v / 32767.0f, -1.0f) : v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return static_cast<float>(v);
            }
            default:
                return 0;
        }
    }

    uint32_t GetIndex(size_t i) const {
        const unsigned char* p = m_data + i * m_stride;
        switch (m_acc->componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *p;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                uint16_t v;
                std::memcpy(&v, p, 2);
                return v;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                uint32_t v;
                std::memcpy(&v, p, 4);
                return v;
            }
            default:
                return UINT32_MAX;
        }
    }

private:
    const tinygltf::Accessor* m_acc = nullptr;
    const unsigned char* m_data = nullptr;
    size_t m_stride = 0;
    int m_components = 0;
    int m_componentSize = 0;
    bool m_ok = false;
};

// glTF is right-handed: mirror x into the engine's left-handed axes.
Vector3 ToEngine(const AccessorView& a, size_t i) {
    return {-a.Get(i, 0), a.Get(i, 1), a.Get(i, 2)};
}

bool ReadVec3s(const tinygltf::Model& model, int accessor, size_t expect, std::vector<Vector3>& out,
               const char* what, std::string* error) {
    AccessorView view(model, accessor, error);
    if (!view.ok()) return false;
    if (view.components() != 3 || view.count() != expect) {
        *error = std::string(what) + " accessor does not match the vertex count";
        return false;
    }
    for (size_t i = 0; i < view.count(); ++i)
        out.push_back(ToEngine(view, i));
    return true;
}

std::vector<std::string> TargetNames(const tinygltf::Mesh& mesh) {
    std::vector<std::string> names;
    if (mesh.extras.Has("targetNames")) {
        const auto& list = mesh.extras.Get("targetNames");
        for (size_t i = 0; i < list.ArrayLen(); ++i)
            names.push_back(list.Get(static_cast<int>(i)).IsString()
                                ? list.Get(static_cast<int>(i)).Get<std::string>()
                                : std::string());
    }
    return names;
}

bool AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, size_t targetCount,
                     Mesh& mesh, std::string* error) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) {
        *error = "only triangle lists are supported (primitive mode " + std::to_string(prim.mode) + ")";
        return false;
    }
    auto pos = prim.attributes.find("POSITION");
    if (pos == prim.attributes.end()) {
        *error = "a primitive has no POSITION";
        return false;
    }
    AccessorView positions(model, pos->second, error);
    if (!positions.ok()) return false;
    if (positions.components() != 3) {
        *error = "POSITION is not a 3-component accessor";
        return false;
    }
    const size_t base = mesh.vertices.size();
    const size_t n = positions.count();
    for (size_t i = 0; i < n; ++i)
        mesh.vertices.push_back(ToEngine(positions, i));

    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) {
        if (!ReadVec3s(model, it->second, n, mesh.normals, "NORMAL", error)) return false;
    } else {
        mesh.normals.resize(base + n, Vector3(0));  // filled by RecalculateNormals below
    }
    if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) {
        AccessorView uvs(model, it->second, error);
        if (!uvs.ok()) return false;
        if (uvs.components() != 2 || uvs.count() != n) {
            *error = "TEXCOORD_0 does not match the vertex count";
            return false;
        }
        // glTF puts the UV origin at the image's top-left; ours is bottom-left.
        for (size_t i = 0; i < n; ++i)
            mesh.uv.emplace_back(uvs.Get(i, 0), 1.0f - uvs.Get(i, 1));
    } else {
        mesh.uv.resize(base + n, Vector2(0));
    }

    SubMesh sub{static_cast<uint32_t>(mesh.triangles.size()), 0};
    if (prim.indices >= 0) {
        AccessorView idx(model, prim.indices, error);
        if (!idx.ok()) return false;
        if (idx.count() % 3 != 0) {
            *error = "index count is not a multiple of 3";
            return false;
        }
        for (size_t i = 0; i + 2 < idx.count(); i += 3) {
            const uint32_t a = idx.GetIndex(i), b = idx.GetIndex(i + 1), c = idx.GetIndex(i + 2);
            if (a >= n || b >= n || c >= n) {
                *error = "an index is past the primitive's vertex count";
                return false;
            }
            // The x mirror flips the winding; swap two corners to keep front faces in front.
            mesh.triangles.insert(mesh.triangles.end(),
                                  {static_cast<uint32_t>(base + a), static_cast<uint32_t>(base + c),
                                   static_cast<uint32_t>(base + b)});
        }
    } else {
        for (size_t i = 0; i + 2 < n; i += 3)
            mesh.triangles.insert(mesh.triangles.end(),
                                  {static_cast<uint32_t>(base + i), static_cast<uint32_t>(base + i + 2),
                                   static_cast<uint32_t>(base + i + 1)});
    }
    sub.indexCount = static_cast<uint32_t>(mesh.triangles.size()) - sub.indexStart;
    mesh.subMeshes.push_back(sub);

    for (size_t t = 0; t < targetCount; ++t) {
        BlendShape& shape = mesh.blendShapes[t];
        shape.deltaVertices.resize(base, Vector3(0));
        if (t < prim.targets.size()) {
            const auto& target = prim.targets[t];
            if (auto it = target.find("POSITION"); it != target.end()) {
                if (!ReadVec3s(model, it->second, n, shape.deltaVertices, "morph POSITION", error))
                    return false;
            }
            if (auto it = target.find("NORMAL"); it != target.end()) {
                shape.deltaNormals.resize(base, Vector3(0));
                if (!ReadVec3s(model, it->second, n, shape.deltaNormals, "morph NORMAL", error)) return false;
            }
        }
        shape.deltaVertices.resize(base + n, Vector3(0));
        if (!shape.deltaNormals.empty()) shape.deltaNormals.resize(base + n, Vector3(0));
    }
    return true;
}

}  // namespace

std::shared_ptr<Mesh> ReadGltfMesh(const std::string& fullPath, std::string* error) {
    std::string bytes;
    if (!AssetFile::Read(fullPath, bytes, *error)) return nullptr;
    return ReadGltfMeshFromBytes(bytes, fullPath, error);
}

std::shared_ptr<Mesh> ReadGltfMeshFromBytes(const std::string& bytes, const std::string& fullPath,
                                            std::string* error) {
    if (bytes.empty()) {
        *error = "the file is empty";
        return nullptr;
    }
    tinygltf::Model model;
    tinygltf::TinyGLTF loader;
    std::string folder = fs::path(fullPath).parent_path().string();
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
    if (!ok) {
        *error = "not a readable glTF file: " + (err.empty() ? std::string("unknown error") : err);
        while (!error->empty() && error->back() == '\n')
            error->pop_back();
        return nullptr;
    }
    if (model.meshes.empty()) {
        *error = "the file holds no mesh";
        return nullptr;
    }
    const tinygltf::Mesh& src = model.meshes[0];
    auto mesh = std::make_shared<Mesh>();
    mesh->name = src.name.empty() ? fs::path(fullPath).stem().string() : src.name;

    size_t targetCount = 0;
    for (const auto& prim : src.primitives)
        targetCount = std::max(targetCount, prim.targets.size());
    const auto names = TargetNames(src);
    mesh->blendShapes.resize(targetCount);
    for (size_t t = 0; t < targetCount; ++t)
        mesh->blendShapes[t].name =
            t < names.size() && !names[t].empty() ? names[t] : "shape" + std::to_string(t);

    bool anyMissingNormals = false;
    for (const auto& prim : src.primitives) {
        anyMissingNormals |= prim.attributes.find("NORMAL") == prim.attributes.end();
        std::string why;
        if (!AppendPrimitive(model, prim, targetCount, *mesh, &why)) {
            *error = "mesh '" + src.name + "': " + why;
            return nullptr;
        }
    }
    if (anyMissingNormals) mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine::render
