#include "engine/storage/Prefs.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/SafeFile.h"

namespace engine {

namespace {
struct Store {
    bool loaded = false;
    bool dirty = false;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
};
Store& S() {
    static Store s;
    return s;
}

void Load() {
    Store& s = S();
    if (s.loaded) return;
    s.loaded = true;
    s.values = nlohmann::ordered_json::object();
    const std::string path = Prefs::FilePath();
    const std::optional<std::string> text = SafeFile::Read(path);
    if (!text) return;
    try {
        auto j = nlohmann::ordered_json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it->is_number() || it->is_string()) s.values[it.key()] = *it;
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection instead of overwriting it on the next save.
        std::error_code ec;
        std::filesystem::rename(path, path + ".corrupt", ec);
        Debug::LogError(path + ": stored preferences are unreadable (" + e.what() +
                        "); starting empty, kept as " + path + ".corrupt");
    }
}
}  // namespace

std::string Prefs::FilePath() {
    return Application::persistentDataPath() + "/prefs.json";
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    Load();
    auto it = S().values.find(key);
    return (it != S().values.end() && it->is_number()) ? it->get<float>() : fallback;
}

int Prefs::GetInt(const std::string& key, int fallback) {
    Load();
    auto it = S().values.find(key);
    return (it != S().values.end() && it->is_number_integer()) ? it->get<int>() : fallback;
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    Load();
    auto it = S().values.find(key);
    return (it != S().values.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

void Prefs::SetFloat(const std::string& key, float value) {
    Load();
    S().values[key] = value;
    S().dirty = true;
}

void Prefs::SetInt(const std::string& key, int value) {
    Load();
    S().values[key] = value;
    S().dirty = true;
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    Load();
    S().values[key] = value;
    S().dirty = true;
}

bool Prefs::HasKey(const std::string& key) {
    Load();
    return S().values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    Load();
    if (S().values.erase(key)) S().dirty = true;
}

void Prefs::DeleteAll() {
    Load();
    S().values = nlohmann::ordered_json::object();
    S().dirty = true;
}

bool Prefs::Save() {
    if (!S().loaded || !S().dirty) return true;
    std::string error;
    if (!SafeFile::Write(FilePath(), S().values.dump(2), &error)) {
        Debug::LogError("Saving stored preferences failed: " + error);
        return false;
    }
    S().dirty = false;
    return true;
}

void Prefs::Reload() {
    S() = Store{};
}

}  // namespace engine
