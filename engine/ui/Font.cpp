/*
 * Keeps loaded fonts by asset path and turns code points into glyphs, measures and atlas images.
 * Load takes the default face from a read started ahead when the paths match, or reads it on the
 * spot, then starts the font's own fallback read. Find picks the face for a character, and the
 * Glyph it returns goes to Advance, Kerning and Image; Image rasterizes once per face, glyph and
 * size and asks Pack for room. The maps and pages have no lock, so these calls belong on one
 * thread; only parsing goes to a worker.
 */
#include "engine/ui/Font.h"

#include <cstdlib>
#include <optional>

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/core/Debug.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/TrueType.h"

namespace engine::ui {

namespace {

constexpr int kPageSize = 512;
// Larger requests share one image: asking for 300 or 400 returns the glyph rasterized at 256, with
// its sizes and offsets at 256 too.
constexpr int kMaxPixelSize = 256;
constexpr float kMissingAdvance = 0.6f;  // em of a box drawn for a character no face has

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
// The browser build has no threads: the read runs when the face is first needed.
constexpr std::launch kReadPolicy = std::launch::deferred;
#else
constexpr std::launch kReadPolicy = std::launch::async;
#endif

std::map<std::string, std::shared_ptr<Font>>& Fonts() {
    static std::map<std::string, std::shared_ptr<Font>> s_fonts;
    return s_fonts;
}

std::string& FallbackOverride() {
    static std::string s_path;
    return s_path;
}

constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

// A read started ahead of the face's first use, with the full path it reads.
struct AheadRead {
    std::string path;
    std::future<Font::FaceRead> read;

    // The read's face when it reads `fullPath`; else empty (and the read is dropped).
    std::optional<Font::FaceRead> Take(const std::string& fullPath) {
        if (!read.valid()) return std::nullopt;
        // Moved out before the path check, so the slot is empty either way and a second call
        // returns nothing. On a mismatch the dropped future, when it comes from std::async, waits
        // for its worker to finish.
        std::future<Font::FaceRead> taken = std::move(read);
        if (path != fullPath) return std::nullopt;
        return taken.get();
    }
};

AheadRead& DefaultAhead() {
    static AheadRead s_read;
    return s_read;
}

AheadRead& FallbackAhead() {
    static AheadRead s_read;
    return s_read;
}

}  // namespace

Font::Font(std::unique_ptr<TrueTypeFace> face, std::string name)
    : m_face(std::move(face)), m_name(std::move(name)) {}
// Defined here, where TrueTypeFace is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& assetPath, std::string* error) {
    // Only successes are kept, so a path that failed is tried again at the next call.
    if (auto it = Fonts().find(assetPath); it != Fonts().end()) return it->second;
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        if (error) *error = "font '" + assetPath + "': not a plain asset path";
        return nullptr;
    }
    const std::string path = AssetPaths::Resolve(assetPath);
    std::optional<FaceRead> ahead;
    if (assetPath == kDefaultFont) ahead = DefaultAhead().Take(path);
    FaceRead read = ahead ? std::move(*ahead) : ReadFace(path);
    if (!read.face) {
        if (error) *error = "font " + path + ": " + read.why;
        return nullptr;
    }
    auto font = std::make_shared<Font>(std::move(read.face), assetPath);
    font->ReadFallbackAhead();
    Fonts()[assetPath] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() {
    static bool s_reported = false;
    std::string error;
    auto font = Load(kDefaultFont, &error);
    if (!font && !s_reported) {
        s_reported = true;
        Debug::LogError("UI text cannot be drawn: " + error);
    }
    return font;
}

std::string Font::FallbackPath() {
    if (!FallbackOverride().empty()) return FallbackOverride();
    if (const char* env = std::getenv("HUEWAVE_CJK_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

void Font::SetFallbackPath(const std::string& path) {
    FallbackOverride() = path;
    FallbackAhead().read = {};
    for (auto& [name, font] : Fonts()) {
        font->m_fallbackAhead = {};
        font->m_fallback.reset();
        font->m_fallbackTried = false;
        // Kept glyphs may hold indices into the old fallback, or be marked missing because it
        // lacked them.
        font->m_glyphs.clear();
    }
}

void Font::ClearCache() {
    Fonts().clear();
}

float Font::Ascent(float size) const {
    int a = 0, d = 0, g = 0;
    m_face->VerticalMetrics(&a, &d, &g);
    return static_cast<float>(a) * m_face->ScaleForEm(size);
}

float Font::Descent(float size) const {
    int a = 0, d = 0, g = 0;
    m_face->VerticalMetrics(&a, &d, &g);
    return static_cast<float>(-d) * m_face->ScaleForEm(size);
}

float Font::LineHeight(float size) const {
    int a = 0, d = 0, g = 0;
    m_face->VerticalMetrics(&a, &d, &g);
    // d is negative below the baseline, so subtracting it adds: a 900, d -200 and g 100 at a scale
    // of 0.02 give 1200 * 0.02 = 24 pixels.
    return static_cast<float>(a - d + g) * m_face->ScaleForEm(size);
}

Font::FaceRead Font::ReadFace(const std::string& path) {
    FaceRead read;
    std::string bytes;
    if (AssetFile::Read(path, bytes, read.why)) read = ParseFace(std::move(bytes));
    return read;
}

Font::FaceRead Font::ParseFace(std::string bytes) {
    FaceRead read;
    read.face = TrueTypeFace::FromBytes(std::move(bytes), 0, &read.why);
    return read;
}

std::future<Font::FaceRead> Font::StartReadFace(const std::string& path) {
    // The file is read here, on the calling thread, where the data roots and read hooks live; only
    // the face's checks, the slow part, run on the worker, on bytes of its own, so that the worker
    // touches nothing another thread may change or free meanwhile (a program ending, say).
    FaceRead failed;
    std::string bytes;
    if (!AssetFile::Read(path, bytes, failed.why)) {
        // A failed read comes back as a future already filled, so callers get `why` the same way
        // as from a worker.
        std::promise<FaceRead> done;
        done.set_value(std::move(failed));
        return done.get_future();
    }
    return std::async(kReadPolicy, [b = std::move(bytes)]() mutable { return ParseFace(std::move(b)); });
}

void Font::ReadDefaultAhead() {
    if (Fonts().count(kDefaultFont) || DefaultAhead().read.valid()) return;
    DefaultAhead().path = AssetPaths::Resolve(kDefaultFont);
    DefaultAhead().read = StartReadFace(DefaultAhead().path);
    FallbackAhead().path = FallbackPath();
    FallbackAhead().read = StartReadFace(FallbackAhead().path);
}

void Font::ReadFallbackAhead() {
    if (m_fallback || m_fallbackTried || m_fallbackAhead.valid()) return;
    m_fallbackAheadPath = FallbackPath();
    // The first font takes the read the canvas started, when it reads the same file.
    if (FallbackAhead().read.valid() && FallbackAhead().path == m_fallbackAheadPath) {
        m_fallbackAhead = std::move(FallbackAhead().read);
        return;
    }
    m_fallbackAhead = StartReadFace(m_fallbackAheadPath);
}

bool Font::EnsureFallback() {
    if (m_fallback) return true;
    if (m_fallbackTried) return false;
    // Set before the read, so a failure costs one read and one warning, not one per missing
    // character; SetFallbackPath resets it.
    m_fallbackTried = true;
    const std::string path = FallbackPath();
    // Waits here if the worker is still parsing. The paths are compared because the override or
    // the environment may have changed since the read began.
    FaceRead read =
        m_fallbackAhead.valid() && m_fallbackAheadPath == path ? m_fallbackAhead.get() : ReadFace(path);
    m_fallbackAhead = {};
    m_fallback = std::move(read.face);
    if (!m_fallback)
        Debug::LogWarning("CJK fallback font " + path + ": " + read.why + "; characters missing from " +
                          m_name + " show as boxes");
    return m_fallback != nullptr;
}

Font::Glyph Font::Find(uint32_t cp) {
    if (auto it = m_glyphs.find(cp); it != m_glyphs.end()) return it->second;
    Glyph g;
    g.index = m_face->GlyphIndex(cp);
    // Index 0 is TrueType's missing glyph. ASCII never loads the large fallback: a control
    // character such as 0x0A that the font lacks just stays missing.
    if (g.index == 0 && cp >= 0x80) {
        if (EnsureFallback()) {
            const int i = m_fallback->GlyphIndex(cp);
            if (i != 0) {
                g.face = 1;
                g.index = i;
            }
        }
    }
    g.missing = g.index == 0;
    m_glyphs[cp] = g;
    return g;
}

const TrueTypeFace* Font::FaceOf(int face) const {
    return face == 1 ? m_fallback.get() : m_face.get();
}

float Font::Advance(const Glyph& g, float size) const {
    const TrueTypeFace* f = FaceOf(g.face);
    if (g.missing || !f) return kMissingAdvance * size;
    return static_cast<float>(f->Advance(g.index)) * f->ScaleForEm(size);
}

float Font::Kerning(const Glyph& a, const Glyph& b, float size) const {
    // Kerning pairs hold indices of one face, so a pair split between font and fallback has none.
    if (a.missing || b.missing || a.face != b.face) return 0;
    const TrueTypeFace* f = FaceOf(a.face);
    return f ? static_cast<float>(f->Kerning(a.index, b.index)) * f->ScaleForEm(size) : 0;
}

bool Font::Pack(int w, int h, int* x, int* y) {
    // Leaves a one-pixel border on both sides; a glyph wider or taller than 510 would not fit even
    // a fresh page.
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    auto fits = [&](Page& p) {
        // Shelves fill left to right with one-pixel gaps: a 40x50 glyph at (1, 1) moves the cursor
        // to 42, and once the row is full the next shelf starts at 1 + 50 + 1 = 52.
        if (p.cursorX + w + 1 > kPageSize) {
            p.shelfY += p.shelfHeight + 1;
            p.shelfHeight = 0;
            p.cursorX = 1;
        }
        if (p.shelfY + h + 1 > kPageSize) return false;
        *x = p.cursorX;
        *y = p.shelfY;
        p.cursorX += w + 1;
        p.shelfHeight = std::max(p.shelfHeight, h);
        return true;
    };
    // Only the newest page is tried. A failed fit may have moved its shelf on, which does no harm
    // as a new page then takes over.
    if (!m_pages.empty() && fits(m_pages.back())) return true;
    Page page;
    page.texture = std::make_shared<Texture2D>(kPageSize, kPageSize);
    page.texture->SetName(m_name + " glyphs " + std::to_string(m_pages.size()));
    page.shelfY = 1;
    page.cursorX = 1;
    m_pages.push_back(std::move(page));
    return fits(m_pages.back());
}

const Font::GlyphImage* Font::Image(const Glyph& g, int pixelSize) {
    const TrueTypeFace* f = FaceOf(g.face);
    if (g.missing || !f || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    const auto key = std::make_tuple(g.face, g.index, pixelSize);
    if (auto it = m_images.find(key); it != m_images.end()) return it->second.texture ? &it->second : nullptr;
    // Entered before rasterizing, so a space or a glyph too big to pack stays as an entry without
    // a texture and is not rasterized again. Map nodes do not move, so returned pointers outlast
    // later insertions.
    GlyphImage& img = m_images[key];
    const GlyphBitmap bmp = f->Rasterize(g.index, f->ScaleForEm(static_cast<float>(pixelSize)));
    int x = 0, y = 0;
    if (bmp.width == 0 || !Pack(bmp.width, bmp.height, &x, &y)) return nullptr;
    Texture2D& tex = *m_pages.back().texture;
    // The page is stored bottom row first; the bitmap comes top row first.
    std::vector<uint8_t>& px = tex.rawTextureData();
    for (int row = 0; row < bmp.height; ++row) {
        const int ty = kPageSize - 1 - (y + row);
        for (int col = 0; col < bmp.width; ++col) {
            uint8_t* p = &px[(static_cast<size_t>(ty) * kPageSize + x + col) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = bmp.coverage[static_cast<size_t>(row) * bmp.width + col];
        }
    }
    tex.Apply();
    const float ps = static_cast<float>(kPageSize);
    // With y 1 and height 50 the rows written run from 510 down to 461, and 512 - 51 = 461 is the
    // lower edge for the uv.
    const float bottomRow = static_cast<float>(kPageSize - (y + bmp.height));
    img.texture = &tex;
    img.uv = Rect(static_cast<float>(x) / ps, bottomRow / ps, bmp.width / ps, bmp.height / ps);
    img.width = static_cast<float>(bmp.width);
    img.height = static_cast<float>(bmp.height);
    img.left = static_cast<float>(bmp.xoff);
    // yoff counts down from the baseline to the top row: yoff -30 and height 38 give -8, an image
    // reaching 8 pixels below the baseline.
    img.bottom = static_cast<float>(-(bmp.yoff + bmp.height));
    return &img;
}

}  // namespace engine::ui
