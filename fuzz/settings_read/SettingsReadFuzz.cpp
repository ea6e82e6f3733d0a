// Arbitrary bytes as the settings file: reads fall back to "unset", never crash and never echo values.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Settings.h"
#include "engine/core/Debug.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string file = (std::filesystem::temp_directory_path() /
                                     ("huewave-fuzz-settings-" + std::to_string(::getpid()) + ".json"))
                                        .string();
    engine::Debug::SetConsoleEnabled(false);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Settings::SetFile(file);
    engine::Settings::Get("SaveStorePassword");
    engine::Settings::GetOr("AdUnit", "none");
    return 0;
}
