// Arbitrary bytes as a sprite sheet's list: reading it gives an atlas whose sprites lie inside the
// image, or a message naming the file; never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    static const auto s_texture = std::make_shared<engine::Texture2D>(256, 256);
    std::string error;
    auto atlas = engine::ui::SpriteAtlas::FromJson(
        "Fuzz", std::string(reinterpret_cast<const char*>(data), size), s_texture, "Fuzz.json", &error);
    if (atlas)
        for (const std::string& name : atlas->SpriteNames())
            if (auto sprite = atlas->GetSprite(name)) sprite->uv();
    return 0;
}
