// Arbitrary bytes as an image file: decoding gives a texture or a message naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string error;
    auto tex =
        engine::Texture2D::Decode(std::string(reinterpret_cast<const char*>(data), size), "fuzz.png", &error);
    if (tex) tex->GetPixel(tex->width() - 1, tex->height() - 1);
    return 0;
}
