#pragma once
// One face of a TrueType/OpenType file (or collection) through stb_truetype: glyph lookup, metrics
// in font units and coverage bitmaps. Used only by Font.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct GlyphBitmap {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;         // pixels from the pen to the bitmap's top-left, y down
    std::vector<uint8_t> coverage;  // rows top first
};

class TrueTypeFace {
public:
    // The face at `faceIndex` of the file's bytes; nullptr and a message when they are not a font.
    static std::unique_ptr<TrueTypeFace> FromBytes(std::string bytes, int faceIndex, std::string* error);
    ~TrueTypeFace();

    int GlyphIndex(uint32_t codepoint) const;  // 0 when the face has no such glyph
    float ScaleForEm(float pixels) const;      // font units to pixels for an em of `pixels`
    void VerticalMetrics(int* ascent, int* descent, int* lineGap) const;  // font units
    int Advance(int glyph) const;                                         // font units
    int Kerning(int glyph1, int glyph2) const;                            // font units
    GlyphBitmap Rasterize(int glyph, float scale) const;

private:
    TrueTypeFace() = default;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine::ui
