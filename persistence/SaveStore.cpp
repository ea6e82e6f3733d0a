/*
 * Moves JSON values between memory and one file per identifier. A save checks the identifier,
 * serialises, optionally encrypts and then writes; a load runs the same steps backwards. The inner
 * helpers throw with a bare reason, and the public save and load calls pass it to Fail, which adds
 * the identifier, reports it if configured and throws again. All calls share the one settings
 * object, so Configure has to come before the first file access.
 */
#include "persistence/SaveStore.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/SafeFile.h"
#include "persistence/SaveCipher.h"
#include "persistence/SaveKeyDerivation.h"

namespace {

SaveStoreSettings g_settings;

// Deriving the key is the slow step: once per process, begun on a worker at start-up.
const SaveCipher& Cipher() {
    return SaveKeyDerivation::Cipher();
}

// Keeps an identifier inside the base folder: "a/b" and ".." are refused. A null character is
// refused too, as it would cut the path short where the system takes it as a C string.
bool IsPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// Reads at most kMaxFileSize bytes; none when the file is absent.
std::optional<std::string> ReadFile(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before ec, because status can set ec for a missing file as well, and absence is a
    // normal answer here, not an error.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) throw SaveStoreError("cannot look at the file: " + ec.message());
    if (status.type() != fs::file_type::regular) throw SaveStoreError("the save path is not a regular file");
    const auto size = fs::file_size(path, ec);
    if (ec) throw SaveStoreError("cannot read the file size: " + ec.message());
    // The limit is inclusive: 64 << 20 is 67108864 bytes, and a file of exactly that size is still
    // read.
    if (size > SaveStore::kMaxFileSize)
        throw SaveStoreError("the file is " + std::to_string(size) + " bytes, larger than any save file");
    std::string error;
    // The limit is passed again because the file can change between the size query and the read.
    std::optional<std::string> bytes = engine::SafeFile::Read(path, &error, SaveStore::kMaxFileSize);
    if (!bytes) throw SaveStoreError("cannot read the file: " + error);
    return bytes;
}

}  // namespace

void SaveStore::Configure(const SaveStoreSettings& settings) {
    g_settings = settings;
}

const SaveStoreSettings& SaveStore::settings() {
    return g_settings;
}

std::string SaveStore::BaseFolder() {
    return g_settings.baseFolder.empty() ? engine::Application::persistentDataPath() : g_settings.baseFolder;
}

std::string SaveStore::PathOf(const std::string& identifier) {
    if (!IsPlainFileName(identifier))
        throw SaveStoreError("\"" + identifier +
                             "\" is not a plain file name and cannot be a save identifier");
    return BaseFolder() + "/" + identifier;
}

std::string SaveStore::FailureText(const std::string& identifier, const std::string& what) {
    return "save \"" + identifier + "\": " + what;
}

void SaveStore::ReportFailure(const std::string& text) {
    if (g_settings.reportErrors) engine::Debug::LogError("[SaveStore] " + text);
}

void SaveStore::Fail(const std::string& identifier, const std::string& what) {
    const std::string text = FailureText(identifier, what);
    ReportFailure(text);
    throw SaveStoreError(text);
}

std::string SaveStore::Encode(const nlohmann::ordered_json& value) {
    // Strict: a record with broken UTF-8 fails to save instead of writing a file that will not load.
    std::string text = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict);
    return g_settings.encrypt ? Cipher().Encode(text) : text;
}

nlohmann::ordered_json SaveStore::Decode(std::string_view bytes) {
    // The setting decides, not the bytes: they must have been written with the same encrypt value.
    const std::string text = g_settings.encrypt ? Cipher().Decode(bytes) : std::string(bytes);
    try {
        return nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        throw SaveStoreError(std::string("the file holds no valid JSON: ") + e.what());
    }
}

std::string SaveStore::EncodeJson(const std::string& identifier, const nlohmann::ordered_json& value) {
    try {
        return Encode(value);
    } catch (const std::exception& e) {
        Fail(identifier, e.what());
    }
}

void SaveStore::SaveJson(const std::string& identifier, const nlohmann::ordered_json& value) {
    std::string path;
    std::string bytes;
    try {
        path = PathOf(identifier);
        // Path and bytes are complete before the disk is touched, so a record that cannot be
        // encoded leaves the stored file as it was. Encode is called directly because EncodeJson
        // would already Fail, and the failure would be reported and prefixed twice.
        bytes = Encode(value);
    } catch (const std::exception& e) {
        Fail(identifier, e.what());
    }
    std::string error;
    // Outside the try block for the same reason: the catch would take Fail's own exception and
    // fail a second time.
    if (!engine::SafeFile::Write(path, bytes, &error)) Fail(identifier, error);
}

std::optional<nlohmann::ordered_json> SaveStore::LoadJson(const std::string& identifier) {
    try {
        const std::string path = PathOf(identifier);
        std::optional<std::string> bytes = ReadFile(path);
        if (!bytes) return std::nullopt;
        return Decode(*bytes);
    } catch (const std::exception& e) {
        Fail(identifier, e.what());
    }
}

bool SaveStore::Exists(const std::string& identifier) {
    // The name check runs first so that PathOf cannot throw on a bad identifier; "../x" simply
    // counts as not stored.
    return IsPlainFileName(identifier) && engine::SafeFile::Exists(PathOf(identifier));
}

bool SaveStore::Delete(const std::string& identifier) {
    return IsPlainFileName(identifier) && engine::SafeFile::Remove(PathOf(identifier));
}
