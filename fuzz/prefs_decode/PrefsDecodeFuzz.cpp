// Arbitrary bytes as the stored preferences file: loading never crashes and reads fall back.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SafeFile.h"

// Stores each input as the preferences file, reloads it and reads an int, a float and a string.
// The folder is made once and carries the process id, so fuzzers running side by side do not
// overwrite each other's file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        auto p =
            std::filesystem::temp_directory_path() / ("huewave-fuzz-prefs-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    engine::Debug::SetConsoleEnabled(false);
    engine::Application::SetPersistentDataPath(dir);
    engine::SafeFile::Write(engine::Prefs::FilePath(),
                            std::string(reinterpret_cast<const char*>(data), size));
    engine::Prefs::Reload();
    engine::Prefs::GetInt("DebugProp_m_nCount", 1);
    engine::Prefs::GetFloat("DebugProp_m_fSpeed", 1.0f);
    engine::Prefs::GetString("name");
    // Clears a set-aside copy before the next input; remove returns false without throwing when
    // there is none.
    std::filesystem::remove(engine::Prefs::FilePath() + ".corrupt");
    return 0;
}
