#pragma once
// A template file (assets/prefabs/NAME.prefab.json) read once and shared while held, so that scene
// data can refer to one with an AssetRef<const TemplateFile> field and code can make copies from it.
#include <memory>
#include <string>

#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonFields.h"

namespace engine {

class SceneObject;
class Transform;

class TemplateFile {
public:
    std::string path;  // asset path, for messages
    Json document;

    // The parsed file; nullptr with a message naming the file when it is unreadable or not JSON.
    static std::shared_ptr<const TemplateFile> Load(const std::string& assetPath, std::string* error);
    // Creates the file's objects (under `parent`, else in the active scene); returns its first root.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
};

template <>
struct AssetKind<const TemplateFile> {
    static constexpr const char* name = "template file";
    static std::shared_ptr<const TemplateFile> Load(const std::string& path, std::string& error) {
        return TemplateFile::Load(path, &error);
    }
};

}  // namespace engine
