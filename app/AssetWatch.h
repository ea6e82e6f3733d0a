#pragma once
// `play --watch`, the level designer's loop: every asset file the game reads (scenes, templates,
// timelines, animators, materials, shaders, meshes, textures) is watched; when one changes on disk
// it is taken in within the half second: shaders, materials and textures swap in place while the
// level goes on, the other kinds play the current level again from its start (the save untouched).
// A file that no longer loads keeps its last good version in play and its errors on screen, until
// it is fixed. The report lists every reload.
#include <string>
#include <vector>

namespace app {

class AssetWatch {
public:
    struct Reload {
        std::string file;  // asset path
        std::string kind;  // "material", "scene" ...
        int frame = 0;
        std::vector<std::string> errors;  // none when it was taken in
    };

    // Watches from now on (call before the first scene loads).
    static void Start();
    static bool watching();
    static const std::vector<Reload>& reloads();
    // The errors on screen now, one line each.
    static std::vector<std::string> ShownErrors();
};

}  // namespace app
