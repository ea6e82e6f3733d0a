#pragma once
// How each kind of asset file is taken in again while the game runs (`play --watch`): shaders,
// materials and textures are swapped into the live asset in place, so whatever draws with them shows
// the change at once; scenes, templates, timelines, animators and meshes are only checked here, and
// the game plays the level again from its start to take them in. Each asset type registers its kind
// beside its loader.
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AssetReloader {
    const char* kind = "";              // "shader", "material", "scene" ...
    std::vector<std::string> suffixes;  // of the asset path: ".mat.json"
    bool inPlace = false;               // swapped live; else the level restarts to take it in
    // Loads `assetPath` anew: in place into the live asset (nothing live: nothing to do), or only
    // checked. False with "file:line: what" or "file: object path: what" lines in `errors`; a live
    // asset is then left as it was.
    std::function<bool(const std::string& assetPath, std::vector<std::string>& errors)> reload;
};

class AssetReloads {
public:
    static void Register(AssetReloader reloader);
    // The reloader for an asset path by its suffix (the longest that fits), else nullptr.
    static const AssetReloader* For(const std::string& assetPath);
};

}  // namespace engine
