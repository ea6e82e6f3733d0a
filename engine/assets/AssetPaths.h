#pragma once
// Where the game's data lives: the assets folder (scenes, shaders, meshes, tables ...) and the
// resource roots searched by Resources (the build's generated resources first, then assets/Resources).
// Safe to ask from any thread (scene reads run on a worker); answers are copies, so that a root set
// meanwhile on another thread never changes one in use.
#include <string>
#include <vector>

namespace engine {

class AssetPaths {
public:
    // $HUEWAVE_ASSETS, else the assets folder next to the executable's tree, else the source tree's.
    static std::string Root();
    static void SetRoot(const std::string& dir);
    // Full path of an asset path such as "scenes/Startup.scene.json".
    static std::string Resolve(const std::string& assetPath);
    static std::vector<std::string> ResourceRoots();
    static void AddResourceRoot(const std::string& dir, bool front = true);
    // True for a relative path without "..", backslashes or empty parts.
    static bool IsSafeRelative(const std::string& path);
};

}  // namespace engine
