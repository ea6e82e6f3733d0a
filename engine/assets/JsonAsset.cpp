/*
 * Reads a JSON asset from a checked path, and logs asset faults one line each.
 */
#include "engine/assets/JsonAsset.h"

#include "engine/assets/AssetPaths.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Debug.h"

namespace engine {

bool ReadJsonAsset(const std::string& assetPath, Json& out, std::vector<AssetError>& errors) {
    // Tested before the path is resolved, so a refused one adds an error and is never parsed.
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        errors.push_back({assetPath, "", "not a plain asset path"});
        return false;
    }
    return SceneFile::Parse(AssetPaths::Resolve(assetPath), out, errors);
}

void LogAssetErrors(const std::vector<AssetError>& errors) {
    for (const AssetError& e : errors)
        Debug::LogError(EscapeControl(e.Text()));  // keys and paths come from the file
}

}  // namespace engine
