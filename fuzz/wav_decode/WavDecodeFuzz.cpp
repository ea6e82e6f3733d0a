// Arbitrary bytes as a sound file: decoding gives samples in -1..1 or a reason, never a crash or a
// read past the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::WavData wav;
    std::string error;
    if (engine::WavFile::Decode(std::string_view(reinterpret_cast<const char*>(data), size), wav, error)) {
        for (float s : wav.samples)
            if (!(s >= -1.0f && s <= 1.0f)) std::abort();
    }
    return 0;
}
