#pragma once
// Resources loaded by path, as the game names them: Resources::LoadBytes("Data/LEVEL") reads
// "Data/LEVEL.bytes" from the first resource root that has it.
#include <optional>
#include <string>

namespace engine {

class Resources {
public:
    // The bytes of "<path>.bytes", or none when no root holds it (or the path is not a plain relative path).
    static std::optional<std::string> LoadBytes(const std::string& path);
    // The bytes of "<path><extension>" (".json", ".png" ...), same search.
    static std::optional<std::string> LoadFile(const std::string& path, const std::string& extension);
    // Full path of the first existing "<path><extension>", or empty.
    static std::string Locate(const std::string& path, const std::string& extension);
};

}  // namespace engine
