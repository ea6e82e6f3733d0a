#include "engine/ui/TrueType.h"

#include <cstdlib>
#include <cstring>

#include "engine/ui/TrueTypeCheck.h"

// A glyph whose last contour is a single off-curve point makes the outline reader look one vertex
// past its array: every allocation gets zeroed slack, so that look reads nothing of anyone else's.
#define STBTT_malloc(size, user) ((void)(user), std::calloc(1, (size) + 64))
#define STBTT_free(p, user) ((void)(user), std::free(p))
// Private to this file: STBTT_STATIC keeps every stb_truetype symbol local.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace engine::ui {

struct TrueTypeFace::Impl {
    std::string bytes;
    stbtt_fontinfo info{};
};

TrueTypeFace::~TrueTypeFace() = default;

std::unique_ptr<TrueTypeFace> TrueTypeFace::FromBytes(std::string bytes, int faceIndex, std::string* error) {
    auto fail = [&](const char* m) -> std::unique_ptr<TrueTypeFace> {
        if (error) *error = m;
        return nullptr;
    };
    if (bytes.size() < 12) return fail("too short to be a font");
    // stb_truetype reads at offsets from the file; the zero padding catches what runs a little past.
    const size_t size = bytes.size();
    bytes.append(TrueTypeCheck::kPadding, '\0');
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // stb_truetype trusts table offsets; reject numbers of faces or offsets that point outside the bytes.
    const int faces = stbtt_GetNumberOfFonts(data);
    if (faces <= 0 || faceIndex < 0 || faceIndex >= faces) return fail("no such face in the font file");
    const int offset = stbtt_GetFontOffsetForIndex(data, faceIndex);
    if (offset < 0 || static_cast<size_t>(offset) + 12 > size) return fail("damaged font file");
    const unsigned numTables = (data[offset + 4] << 8) | data[offset + 5];
    if (static_cast<size_t>(offset) + 12 + numTables * 16 > size) return fail("damaged font file");
    for (unsigned i = 0; i < numTables; ++i) {
        const unsigned char* rec = data + offset + 12 + i * 16;
        const uint64_t at = (uint64_t(rec[8]) << 24) | (rec[9] << 16) | (rec[10] << 8) | rec[11];
        const uint64_t len = (uint64_t(rec[12]) << 24) | (rec[13] << 16) | (rec[14] << 8) | rec[15];
        if (at + len > size) return fail("damaged font file (a table runs past its end)");
    }
    std::string why;
    if (!TrueTypeCheck::Face(data, size, static_cast<size_t>(offset), &why)) {
        if (error) *error = "damaged font file (" + why + ")";
        return nullptr;
    }
    std::unique_ptr<TrueTypeFace> face(new TrueTypeFace);
    face->m_impl = std::make_unique<Impl>();
    face->m_impl->bytes = std::move(bytes);
    const auto* kept = reinterpret_cast<const unsigned char*>(face->m_impl->bytes.data());
    if (!stbtt_InitFont(&face->m_impl->info, kept, offset)) return fail("not a TrueType font");
    return face;
}

int TrueTypeFace::GlyphIndex(uint32_t codepoint) const {
    return stbtt_FindGlyphIndex(&m_impl->info, static_cast<int>(codepoint));
}

float TrueTypeFace::ScaleForEm(float pixels) const {
    return stbtt_ScaleForMappingEmToPixels(&m_impl->info, pixels);
}

void TrueTypeFace::VerticalMetrics(int* ascent, int* descent, int* lineGap) const {
    stbtt_GetFontVMetrics(&m_impl->info, ascent, descent, lineGap);
}

int TrueTypeFace::Advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&m_impl->info, glyph, &advance, &bearing);
    return advance;
}

int TrueTypeFace::Kerning(int g1, int g2) const {
    return stbtt_GetGlyphKernAdvance(&m_impl->info, g1, g2);
}

GlyphBitmap TrueTypeFace::Rasterize(int glyph, float scale) const {
    GlyphBitmap out;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&m_impl->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.xoff = x0;
    out.yoff = y0;
    if (out.width <= 0 || out.height <= 0 || out.width > 4096 || out.height > 4096) {
        out.width = out.height = 0;
        return out;
    }
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    stbtt_MakeGlyphBitmap(&m_impl->info, out.coverage.data(), out.width, out.height, out.width, scale, scale,
                          glyph);
    return out;
}

}  // namespace engine::ui
