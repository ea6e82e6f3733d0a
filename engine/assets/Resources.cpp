/*
 * Finds a resource by trying each root in turn, then reads the file found; LoadBytes and LoadFile
 * both go through Locate, so they share one search order.
 */
#include "engine/assets/Resources.h"

#include <filesystem>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/core/Debug.h"

namespace engine {

namespace fs = std::filesystem;

std::string Resources::Locate(const std::string& path, const std::string& extension) {
    if (!AssetPaths::IsSafeRelative(path)) return {};
    for (const std::string& root : AssetPaths::ResourceRoots()) {
        fs::path p = fs::path(root) / (path + extension);
        std::error_code ec;
        // Anything at the name counts, so that a folder or a broken link is reported, not skipped.
        if (fs::exists(fs::symlink_status(p, ec))) return p.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadFile(const std::string& path, const std::string& extension) {
    const std::string full = Locate(path, extension);
    // A missing resource returns none without a log line. One that exists but can't be read is
    // logged, and the later roots are not tried for it.
    if (full.empty()) return std::nullopt;
    std::string bytes, why;
    if (!AssetFile::Read(full, bytes, why)) {
        Debug::LogError(full + ": " + why);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Resources::LoadBytes(const std::string& path) {
    return LoadFile(path, ".bytes");
}

}  // namespace engine
