/*
 * Reads template files through a shared cache and builds scene objects from them. Load shares one
 * parsed document per asset path while someone holds it; Instantiate turns that document into
 * objects, finishes their build and returns the first root. A per-thread stack of paths, pushed
 * and popped by Instantiate, stops templates that make one another endlessly.
 */
#include "engine/assets/TemplateFile.h"

#include <algorithm>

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

namespace {
// The templates being made on this thread, outermost first: their objects wake while they are built,
// and one that makes a copy of a file further out would otherwise recurse until the stack ends.
thread_local std::vector<std::string> t_making;
}  // namespace

std::string TemplateFile::ChainText(const std::vector<std::string>& chain) {
    std::string text;
    for (const std::string& link : chain)
        text += (text.empty() ? "" : " → ") + link;
    return text;
}

std::shared_ptr<const TemplateFile> TemplateFile::Load(const std::string& assetPath, std::string* error) {
    static SharedAssetCache<const TemplateFile> s_loaded;
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        if (error) *error = "'" + assetPath + "' is not a plain relative asset path";
        return nullptr;
    }
    // A failure returns null, which the cache doesn't keep, so the next request tries the file
    // again; the caller gets only the first error's text.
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
    const bool cycle = std::find(t_making.begin(), t_making.end(), path) != t_making.end();
    // The stack holds the templates further out, so with kMaxNesting at 16 the sixteenth level is
    // still built (size 15) and the seventeenth is refused (size 16).
    if (cycle || t_making.size() >= static_cast<size_t>(kMaxNesting)) {
        std::vector<std::string> chain = t_making;
        chain.push_back(path);
        Debug::LogError(path + ": " +
                        (cycle ? std::string("template made inside itself: ")
                               : "templates nested deeper than " + std::to_string(kMaxNesting) + ": ") +
                        ChainText(chain) + "; this copy is left out");
        return nullptr;
    }
    t_making.push_back(path);
    // Pops the path on every way out. It has to last past FinishBuild, since the hooks held back
    // by Build run there and may instantiate more templates.
    struct Leave {
        ~Leave() { t_making.pop_back(); }
    } leave;
    std::vector<AssetError> errors;
    // A parent decides the scene, so the copy joins its parent even when another scene is active.
    Scene* scene = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    std::vector<SceneObject*> built =
        SceneFile::Build(document, AssetPaths::Resolve(path), scene, parent, errors);
    LogAssetErrors(errors);
    WorldInternal::FinishBuild(built);
    return built.empty() ? nullptr : built.front();
}

}  // namespace engine
