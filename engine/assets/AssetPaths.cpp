/*
 * Keeps the assets root and the list of resource roots, both worked out on first use and cached
 * under one lock. Setting a new root empties the list, including roots added by hand, and the next
 * use rebuilds it from the new root.
 */
#include "engine/assets/AssetPaths.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::mutex g_lock;  // guards the three below
std::string g_root;
std::vector<std::string> g_resourceRoots;
bool g_rootsInit = false;

// An empty environment variable counts as unset.
std::string FindRoot() {
    if (const char* env = std::getenv("HUEWAVE_ASSETS"); env && *env) return env;
#ifdef HUEWAVE_ASSET_DIR
    if (fs::is_directory(HUEWAVE_ASSET_DIR)) return HUEWAVE_ASSET_DIR;
#endif
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Climbs from the executable's folder: for /work/build/bin/game it tries /work/build/bin,
    // /work/build, then /work. If the link cannot be read the path is empty, the loop is skipped
    // and the relative "assets" is returned.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path())
        if (fs::is_directory(p / "assets" / "scenes")) return (p / "assets").string();
    return "assets";
}

// Both with g_lock held.
const std::string& RootLocked() {
    if (g_root.empty()) g_root = FindRoot();
    return g_root;
}
void InitRootsLocked() {
    if (g_rootsInit) return;
    g_rootsInit = true;
#ifdef HUEWAVE_GENERATED_RESOURCES
    g_resourceRoots.push_back(HUEWAVE_GENERATED_RESOURCES);
#endif
    // Calls RootLocked, as Root would take the non-recursive g_lock a second time.
    g_resourceRoots.push_back((fs::path(RootLocked()) / "Resources").string());
}
}  // namespace

std::string AssetPaths::Root() {
    std::lock_guard<std::mutex> hold(g_lock);
    return RootLocked();
}

void AssetPaths::SetRoot(const std::string& dir) {
    std::lock_guard<std::mutex> hold(g_lock);
    g_root = dir;
    g_resourceRoots.clear();
    g_rootsInit = false;
}

std::string AssetPaths::Resolve(const std::string& assetPath) {
    // An absolute `assetPath` replaces the root entirely, which is how path joining works here.
    return (fs::path(Root()) / assetPath).string();
}

std::vector<std::string> AssetPaths::ResourceRoots() {
    std::lock_guard<std::mutex> hold(g_lock);
    InitRootsLocked();
    return g_resourceRoots;
}

void AssetPaths::AddResourceRoot(const std::string& dir, bool front) {
    std::lock_guard<std::mutex> hold(g_lock);
    // The default roots must be in place first, or `front` would have nothing to be ahead of and
    // they would later be appended after `dir`.
    InitRootsLocked();
    if (front)
        g_resourceRoots.insert(g_resourceRoots.begin(), dir);
    else
        g_resourceRoots.push_back(dir);
}

bool AssetPaths::IsSafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
    if (path.find('\0') != std::string::npos) return false;
    // A trailing slash gives an empty last part, so "meshes/" is refused.
    for (const auto& part : fs::path(path))
        if (part == ".." || part.empty()) return false;
    return true;
}

}  // namespace engine
