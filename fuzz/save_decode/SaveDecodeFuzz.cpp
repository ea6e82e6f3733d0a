// Arbitrary bytes as a save file: the loader must reject them with a SaveStoreError or yield a
// record, never crash or throw anything else. Each input is tried as an encoded file (the game's
// setting) and as the decoded JSON body, which random bytes could never reach through the tag.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "persistence/SaveRecordJson.h"
#include "persistence/SaveStore.h"

namespace {

bool Setup() {
    const auto dir = std::filesystem::temp_directory_path() / ("huewave-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Application::SetPersistentDataPath(dir.string());
    engine::Debug::SetConsoleEnabled(false);
    return true;
}

void LoadAs(bool encrypt, const std::string& path, const uint8_t* data, size_t size) {
    SaveStore::Configure({.reportErrors = false, .encrypt = encrypt, .baseFolder = ""});
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    try {
        std::optional<ObjPlayer> record = SaveStore::Load<ObjPlayer>("fuzz");
        if (record) nlohmann::ordered_json(*record).dump();
    } catch (const SaveStoreError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool s_ready = Setup();
    (void)s_ready;
    static const std::string s_path = SaveStore::PathOf("fuzz");
    LoadAs(true, s_path, data, size);
    LoadAs(false, s_path, data, size);
    return 0;
}
