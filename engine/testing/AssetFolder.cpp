/*
 * Points AssetPaths at a fresh temporary folder for the lifetime of one object, then restores the
 * earlier root. Nested instances must end in reverse order of creation, as each puts back the root
 * it found.
 */
#include "engine/testing/AssetFolder.h"

#include <unistd.h>
#include <fstream>

#include "engine/assets/AssetPaths.h"

namespace engine::testing {

namespace fs = std::filesystem;

AssetFolder::AssetFolder(const std::vector<std::string>& shippedFolders) {
    static int s_count = 0;
    // The process id keeps parallel test runs apart, the counter instances within one run.
    m_root = fs::temp_directory_path() /
             ("huewave-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count));
    fs::create_directories(m_root / "scenes");
    m_previous = AssetPaths::Root();
    for (const std::string& dir : shippedFolders)
        fs::copy(fs::path(m_previous) / dir, m_root / dir, fs::copy_options::recursive);
    AssetPaths::SetRoot(m_root.string());
}

AssetFolder::~AssetFolder() {
    AssetPaths::SetRoot(m_previous);
    // With an error code a failed delete cannot throw out of the destructor.
    std::error_code ec;
    fs::remove_all(m_root, ec);
}

std::string AssetFolder::Write(const std::string& relative, const std::string& text) {
    const fs::path p = m_root / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << text;
    return p.string();
}

std::string AssetFolder::WriteScene(const std::string& name, const std::string& text) {
    return Write("scenes/" + name + ".scene.json", text);
}

}  // namespace engine::testing
