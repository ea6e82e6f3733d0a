// Arbitrary bytes as a font file: a face is refused with a message or lays out and rasterizes
// glyphs without reading outside the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Debug.h"
#include "engine/ui/Font.h"
#include "engine/ui/TrueType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Debug::SetConsoleEnabled(false);
    std::string error;
    auto face = engine::ui::TrueTypeFace::FromBytes(std::string(reinterpret_cast<const char*>(data), size), 0,
                                                    &error);
    if (!face) return 0;
    engine::ui::Font::SetFallbackPath("/nonexistent");
    engine::ui::Font font(std::move(face), "fuzz.ttf");
    font.LineHeight(16);
    engine::ui::Font::Glyph previous;
    for (uint32_t c : {uint32_t('A'), uint32_t('g'), uint32_t(0xe9)}) {
        const engine::ui::Font::Glyph g = font.Find(c);
        font.Advance(g, 16);
        font.Kerning(previous, g, 16);
        font.Image(g, 16);
        previous = g;
    }
    return 0;
}
