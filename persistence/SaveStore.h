#pragma once
// The save-game store: saves a record as JSON under an identifier (one file per identifier in the
// base folder), optionally encoded with the store's password, and loads it back. GameSaverStorage
// configures it and is its only caller in the game; the save CLI and the tests use it directly.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/SaveStoreError.h"
#include "persistence/SaveStoreSettings.h"

class SaveStore {
public:
    // The build setting that holds the password (env override HUEWAVE_SETTING_SaveStorePassword).
    static constexpr const char* kPasswordSetting = "SaveStorePassword";
    // Larger files are refused unread: a record of thousands of levels is well under this.
    static constexpr std::size_t kMaxFileSize = 64u << 20;  // bytes

    static void Configure(const SaveStoreSettings& settings);
    static const SaveStoreSettings& settings();

    static std::string BaseFolder();
    // "{base}/{identifier}"; throws SaveStoreError unless the identifier is a plain file name.
    static std::string PathOf(const std::string& identifier);

    // Serialises, encodes and writes crash-safely; throws SaveStoreError on any failure.
    static void SaveJson(const std::string& identifier, const nlohmann::ordered_json& value);
    // None when nothing is stored under the identifier; throws SaveStoreError when the file cannot
    // be read, decoded or parsed.
    static std::optional<nlohmann::ordered_json> LoadJson(const std::string& identifier);

    template <class T>
    static void Save(const std::string& identifier, const T& value) {
        SaveJson(identifier, ToJson(identifier, value));
    }
    // The file bytes Save would write, for a caller that writes them itself (on another thread);
    // throws SaveStoreError like Save.
    template <class T>
    static std::string EncodeRecord(const std::string& identifier, const T& value) {
        return EncodeJson(identifier, ToJson(identifier, value));
    }
    static std::string EncodeJson(const std::string& identifier, const nlohmann::ordered_json& value);
    template <class T>
    static std::optional<T> Load(const std::string& identifier);

    static bool Exists(const std::string& identifier);
    // Removes the file of that identifier; true when one was there.
    static bool Delete(const std::string& identifier);

    // The file bytes for a JSON value and back, with the current settings (no file access).
    static std::string Encode(const nlohmann::ordered_json& value);
    static nlohmann::ordered_json Decode(std::string_view bytes);

    // Writes the failure to the console when the settings ask for it, then raises it.
    [[noreturn]] static void Fail(const std::string& identifier, const std::string& what);
    // Fail's two halves, for a write done off the main thread: the text of the error, and its
    // console line (main thread, when the settings ask for it).
    static std::string FailureText(const std::string& identifier, const std::string& what);
    static void ReportFailure(const std::string& text);

private:
    template <class T>
    static nlohmann::ordered_json ToJson(const std::string& identifier, const T& value) {
        try {
            return nlohmann::ordered_json(value);
        } catch (const std::exception& e) {
            Fail(identifier, std::string("cannot serialise the record: ") + e.what());
        }
    }
};

template <class T>
std::optional<T> SaveStore::Load(const std::string& identifier) {
    std::optional<nlohmann::ordered_json> json = LoadJson(identifier);
    if (!json) return std::nullopt;
    try {
        return json->get<T>();
    } catch (const std::exception& e) {
        Fail(identifier, std::string("the saved record does not fit: ") + e.what());
    }
}
