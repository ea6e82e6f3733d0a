#pragma once
// A template file (assets/prefabs/NAME.prefab.json) read once and shared while held, so that scene
// data can refer to one with an AssetRef<const TemplateFile> field and code can make copies from it.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/JsonFields.h"

namespace engine {

class SceneObject;
class Transform;

class TemplateFile {
public:
    // Templates made inside one another (a row template whose objects make rows as they wake) stop
    // at this depth; a template made inside itself stops at once.
    static constexpr int kMaxNesting = 16;

    std::string path;  // asset path, for messages
    Json document;

    // The parsed file; nullptr with a message naming the file when it is unreadable or not JSON.
    static std::shared_ptr<const TemplateFile> Load(const std::string& assetPath, std::string* error);
    // Creates the file's objects (under `parent`, else in the active scene); returns its first root.
    // Nothing, with an error naming the chain of files, when this file is already being made further
    // out (a cycle) or the nesting is deeper than kMaxNesting.
    SceneObject* Instantiate(Transform* parent = nullptr) const;
    // "a → b → a": a chain of template paths as the errors print it.
    static std::string ChainText(const std::vector<std::string>& chain);
};

template <>
struct AssetKind<const TemplateFile> {
    static constexpr const char* name = "template file";
    static std::shared_ptr<const TemplateFile> Load(const std::string& path, std::string& error) {
        return TemplateFile::Load(path, &error);
    }
};

}  // namespace engine
