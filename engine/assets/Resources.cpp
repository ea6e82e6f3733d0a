#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetPaths.h"

namespace engine {

namespace fs = std::filesystem;

std::string Resources::Locate(const std::string& path, const std::string& extension) {
    if (!AssetPaths::IsSafeRelative(path)) return {};
    for (const std::string& root : AssetPaths::ResourceRoots()) {
        fs::path p = fs::path(root) / (path + extension);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

std::optional<std::string> Resources::LoadFile(const std::string& path, const std::string& extension) {
    const std::string full = Locate(path, extension);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<std::string> Resources::LoadBytes(const std::string& path) {
    return LoadFile(path, ".bytes");
}

}  // namespace engine
