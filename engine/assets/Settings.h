#pragma once
// Product build settings (store password, SDK identifiers, ad keys): read from assets/settings.json,
// each overridable by the environment variable HUEWAVE_SETTING_<key>. Values are never logged.
#include <optional>
#include <string>

namespace engine {

class Settings {
public:
    static std::optional<std::string> Get(const std::string& key);
    static std::string GetOr(const std::string& key, const std::string& fallback);
    // Where the key's value comes from, for messages: "the environment variable HUEWAVE_SETTING_<key>"
    // when it is set there, else the settings file's path.
    static std::string SourceOf(const std::string& key);
    // Tests point the reader at another file (empty: back to assets/settings.json).
    static void SetFile(const std::string& path);
};

}  // namespace engine
