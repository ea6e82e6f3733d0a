#pragma once
// Stored preferences: float, int and text values by key, kept in "prefs.json" in the persistent
// data folder. Changes are held in memory until Save (also run when the game quits); the file is
// replaced crash-safely.
#include <string>

namespace engine {

class Prefs {
public:
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static int GetInt(const std::string& key, int fallback = 0);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetFloat(const std::string& key, float value);
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    // The key holds a text (which GetFloat and GetInt pass over for their default).
    static bool HoldsText(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Writes pending changes; false (with an error line) when the file could not be replaced.
    static bool Save();
    // Forgets what was loaded, so the next read loads from the current data folder (tests, --data-dir).
    static void Reload();
    static std::string FilePath();
};

}  // namespace engine
