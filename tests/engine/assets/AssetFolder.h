#pragma once
// A temporary assets folder holding copies of the shipped shaders, materials, textures and animators
// plus files a test writes; it is the asset root while it lives.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetPaths.h"

namespace engine::testing {

class AssetFolder {
public:
    AssetFolder() {
        namespace fs = std::filesystem;
        m_previous = AssetPaths::Root();
        m_root = fs::temp_directory_path() / ("huewave-assetref-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        for (const char* dir : {"shaders", "materials", "textures", "animators"})
            fs::copy(fs::path(m_previous) / dir, m_root / dir, fs::copy_options::recursive);
        AssetPaths::SetRoot(m_root.string());
    }
    ~AssetFolder() {
        AssetPaths::SetRoot(m_previous);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    void Write(const std::string& assetPath, const std::string& text) {
        const auto p = m_root / assetPath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }

private:
    std::filesystem::path m_root;
    std::string m_previous;
};

}  // namespace engine::testing
