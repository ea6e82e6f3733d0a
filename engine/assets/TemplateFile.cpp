/*
 * Parses a template once while it is held and builds its objects as often as asked. Load fills the
 * document and Instantiate only reads it, so holders of one shared template can each make copies
 * from it.
 */
#include "engine/assets/TemplateFile.h"

#include "engine/assets/AssetPaths.h"
#include "engine/assets/JsonAsset.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SharedAssetCache.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldInternal.h"

namespace engine {

std::shared_ptr<const TemplateFile> TemplateFile::Load(const std::string& assetPath, std::string* error) {
    static SharedAssetCache<const TemplateFile> s_loaded;
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        if (error) *error = "'" + assetPath + "' is not a plain relative asset path";
        return nullptr;
    }
    // Runs only when no live template has this path. A failed parse returns null, which the cache
    // does not keep, so the next request reads the file again.
    return s_loaded.GetOrLoad(assetPath, [&]() -> std::shared_ptr<const TemplateFile> {
        std::vector<AssetError> errors;
        auto file = std::make_shared<TemplateFile>();
        if (!SceneFile::Parse(AssetPaths::Resolve(assetPath), file->document, errors)) {
            if (error) *error = errors.empty() ? assetPath + ": unreadable" : errors.front().Text();
            return nullptr;
        }
        file->path = assetPath;
        return file;
    });
}

SceneObject* TemplateFile::Instantiate(Transform* parent) const {
    std::vector<AssetError> errors;
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    std::vector<SceneObject*> built =
        SceneFile::Build(document, AssetPaths::Resolve(path), scene, parent, errors);
    // Bad parts are logged but don't stop the rest; FinishBuild must still run, because Build
    // leaves the objects' hooks held back.
    LogAssetErrors(errors);
    WorldInternal::FinishBuild(built);
    return built.empty() ? nullptr : built.front();
}

}  // namespace engine
