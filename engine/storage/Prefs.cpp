/*
 * Keeps the preferences in one in-memory JSON object that the first read or change fills from disk
 * through Load. Setters and deletions touch only that object and mark it dirty; Save writes the
 * whole object through SafeFile and clears the mark. The store has no lock, so calls must not
 * overlap between threads.
 */
#include "engine/storage/Prefs.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/storage/SafeFile.h"

namespace engine {

namespace {
struct Store {
    bool loaded = false;
    bool dirty = false;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    std::set<std::string> refused;  // keys already reported as out of range, so a per-frame read logs once
};
Store& S() {
    static Store s;
    return s;
}

void Load() {
    Store& s = S();
    if (s.loaded) return;
    // Set before reading, so a missing or unreadable file counts as loaded too: it is reported
    // once and not tried again on each access.
    s.loaded = true;
    s.values = nlohmann::ordered_json::object();
    const std::string path = Prefs::FilePath();
    std::string readError;
    const std::optional<std::string> text = SafeFile::Read(path, &readError);
    if (!text) {
        std::error_code ec;
        // A missing file is the normal first start and stays silent. The link itself is tested, so
        // a link to nowhere is still reported.
        if (std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
            Debug::LogError(path + ": stored preferences cannot be read (" + readError + "); starting empty");
        return;
    }
    try {
        auto j = nlohmann::ordered_json::parse(*text);
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        // Booleans, nulls, arrays and objects are left out here, so they also vanish from the file
        // at the next save that writes.
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it->is_number() || it->is_string()) s.values[it.key()] = *it;
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection instead of overwriting it on the next save.
        std::string aside, error;
        if (SafeFile::MoveAside(path, &aside, &error))
            Debug::LogError(path + ": stored preferences are unreadable (" + EscapeControl(e.what()) +
                            "); starting empty, kept as " + aside);
        else
            Debug::LogError(path + ": stored preferences are unreadable (" + EscapeControl(e.what()) +
                            "); starting empty, and it could not be moved aside: " + error);
    }
}

// A stored number that the asked type cannot hold is refused rather than wrapped or made infinite.
template <class T>
T Refuse(const std::string& key, const nlohmann::ordered_json& value, const char* type, T fallback) {
    // Only the key is remembered: a second bad value under the same key stays silent until Reload
    // clears the set.
    if (S().refused.insert(key).second)
        Debug::LogError(Prefs::FilePath() + ": \"" + EscapeControl(key) + "\" holds " + value.dump() +
                        ", out of range for " + type + "; using the default " +
                        nlohmann::ordered_json(fallback).dump());
    return fallback;
}
}  // namespace

std::string Prefs::FilePath() {
    return Application::persistentDataPath() + "/prefs.json";
}

float Prefs::GetFloat(const std::string& key, float fallback) {
    Load();
    auto it = S().values.find(key);
    if (it == S().values.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    // Tested while still a double, because casting a value beyond float's range is undefined
    // behaviour.
    if (!Mathf::IsUsableDataNumber(v)) return Refuse(key, *it, "a float", fallback);
    return static_cast<float>(v);
}

int Prefs::GetInt(const std::string& key, int fallback) {
    Load();
    auto it = S().values.find(key);
    // A number stored with a fraction part, even 2.0, yields the fallback without a log line,
    // while GetFloat accepts integers as well.
    if (it == S().values.end() || !it->is_number_integer()) return fallback;
    // The parser keeps non-negative integers unsigned, so each kind is compared in its own type.
    // 3000000000 exceeds 2147483647 and is refused; 18446744073709551615 read as signed would turn
    // into -1 and pass.
    const bool fits = it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= std::uint64_t{INT_MAX}
                          : it->get<std::int64_t>() >= INT_MIN && it->get<std::int64_t>() <= INT_MAX;
    if (!fits) return Refuse(key, *it, "an integer", fallback);
    return it->get<int>();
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

bool Prefs::HoldsText(const std::string& key) {
    Load();
    auto it = S().values.find(key);
    return it != S().values.end() && it->is_string();
}

bool Prefs::HasKey(const std::string& key) {
    Load();
    return S().values.contains(key);
}

void Prefs::DeleteKey(const std::string& key) {
    Load();
    // Erasing an absent key changes nothing, so it does not cause a write.
    if (S().values.erase(key)) S().dirty = true;
}

void Prefs::DeleteAll() {
    Load();
    // The file is not deleted: the next Save replaces it with an empty object.
    S().values = nlohmann::ordered_json::object();
    S().dirty = true;
}

bool Prefs::Save() {
    // Setters load first, so a store that was not loaded has nothing to write. After a failed
    // write the dirty mark stays, and the next Save tries again.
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
    // Unsaved changes are dropped too. Call this after switching the data folder, or Save would
    // write the old folder's values into the new one.
    S() = Store{};
}

}  // namespace engine
