/*
 * Looks up settings by key, first in the environment, then in a JSON file that is read on the
 * first lookup the environment can't answer. The parsed object, the file path and the loaded flag
 * are shared static state; SetFile resets them so that the next such lookup reads again.
 */
#include "engine/assets/Settings.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
std::string g_file;
bool g_loaded = false;
nlohmann::json g_values = nlohmann::json::object();

std::string FilePath() {
    return g_file.empty() ? AssetPaths::Resolve("settings.json") : g_file;
}

std::string Variable(const std::string& key) {
    return "HUEWAVE_SETTING_" + key;
}

void LoadOnce() {
    if (g_loaded) return;
    // Set before the read, so a missing or malformed file is tried once and its error logged once,
    // until SetFile clears the flag.
    g_loaded = true;
    const std::string path = FilePath();
    std::string text, why;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return;
    if (!AssetFile::Read(path, text, why, AssetFile::Links::Anywhere)) {
        Debug::LogError(path + ": cannot read settings: " + why);
        return;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, true, true);
        if (j.is_object())
            g_values = std::move(j);
        else
            Debug::LogError(path + ": settings must be a JSON object");
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the text it stopped at, which may be a secret value.
        Debug::LogError(path + ": cannot read settings: not valid JSON at byte " + std::to_string(e.byte));
    } catch (const std::exception&) {
        Debug::LogError(path + ": cannot read settings");
    }
}
}  // namespace

std::optional<std::string> Settings::Get(const std::string& key) {
    if (const char* env = std::getenv(Variable(key).c_str())) return std::string(env);
    LoadOnce();
    auto it = g_values.find(key);
    // Only strings count: with {"k": 42} in the file, Get("k") is empty and GetOr("k", "7") gives
    // "7".
    if (it == g_values.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::string Settings::GetOr(const std::string& key, const std::string& fallback) {
    return Get(key).value_or(fallback);
}

std::string Settings::SourceOf(const std::string& key) {
    return std::getenv(Variable(key).c_str()) ? "the environment variable " + Variable(key) : FilePath();
}

void Settings::SetFile(const std::string& path) {
    g_file = path;
    g_loaded = false;
    // Emptied here because a new file that is missing would otherwise leave the old file's values
    // in place.
    g_values = nlohmann::json::object();
}

}  // namespace engine
