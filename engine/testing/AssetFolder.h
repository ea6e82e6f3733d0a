#pragma once
// Test fixture: a temporary assets root, optionally holding copies of shipped asset folders. Files
// written below it load as assets; the previous root comes back, and the folder goes, at the end.
#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

class AssetFolder {
public:
    AssetFolder() : AssetFolder(std::vector<std::string>{}) {}
    // Copies these folders of the shipped assets ("shaders", "materials" ...) into the new root.
    explicit AssetFolder(const std::vector<std::string>& shippedFolders);
    ~AssetFolder();
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // Writes `text` at the asset path `relative` ("timelines/Intro.timeline.json"); the full path.
    std::string Write(const std::string& relative, const std::string& text);
    // Writes scenes/NAME.scene.json; the full path.
    std::string WriteScene(const std::string& name, const std::string& text);
    const std::filesystem::path& root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::string m_previous;
};

}  // namespace engine::testing
