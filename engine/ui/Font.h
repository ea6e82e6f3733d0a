#pragma once
// A UI font: a TrueType face from assets/fonts with the CJK fallback face (a system font, loaded the
// first time a character needs it), metrics in pixels for an em size, and glyph images packed into
// atlas textures per pixel size. Text components and GUI labels lay out and draw through it.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Rect.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class TrueTypeFace;

class Font {
public:
    // Where glyphs of a code point come from; `missing` draws a box.
    struct Glyph {
        int face = 0;   // 0 the font, 1 the fallback
        int index = 0;  // glyph index in that face
        bool missing = false;
    };
    // A glyph's image in an atlas page; sizes and offsets in pixels at the rasterized size.
    struct GlyphImage {
        const Texture2D* texture = nullptr;
        Rect uv;
        float width = 0, height = 0;
        float left = 0;    // from the pen to the image's left edge
        float bottom = 0;  // from the baseline up to the image's bottom edge
    };

    // The UI's default font, DejaVu Sans from assets/fonts; nullptr (logged once) when it is missing.
    static std::shared_ptr<Font> Default();
    // A font by asset path ("fonts/DejaVuSans.ttf"), kept once loaded; nullptr and a message on failure.
    static std::shared_ptr<Font> Load(const std::string& assetPath, std::string* error);
    // The CJK fallback file: $HUEWAVE_CJK_FONT, else the Debian fonts-wqy-microhei path.
    static std::string FallbackPath();
    static void SetFallbackPath(const std::string& path);
    static void ClearCache();

    explicit Font(std::unique_ptr<TrueTypeFace> face, std::string name);
    ~Font();

    const std::string& name() const { return m_name; }
    // Metrics for an em of `size` pixels (canvas units for UI text).
    float Ascent(float size) const;
    float Descent(float size) const;  // below the baseline, positive
    float LineHeight(float size) const;
    Glyph Find(uint32_t codepoint);
    float Advance(const Glyph& g, float size) const;
    float Kerning(const Glyph& a, const Glyph& b, float size) const;
    // The glyph rasterized with an em of `pixelSize`; nullptr for missing or empty glyphs (spaces).
    const GlyphImage* Image(const Glyph& g, int pixelSize);

    // Starts reading the default font and the fallback face off the main thread (a canvas does it as
    // it comes up), so that the frame that first lays out text, frames later, finds them read: the CJK
    // face is large and slow to check. The faces are the same whenever they are read.
    static void ReadDefaultAhead();
    // The same for this font's fallback face (Load does it).
    void ReadFallbackAhead();

    // A face read from a file; `why` says what failed when there is none.
    struct FaceRead {
        std::unique_ptr<TrueTypeFace> face;
        std::string why;
    };

    // Atlas pages made so far (tests, tools).
    size_t pageCount() const { return m_pages.size(); }

private:
    const TrueTypeFace* FaceOf(int face) const;
    bool EnsureFallback();
    bool Pack(int w, int h, int* x, int* y);
    static FaceRead ReadFace(const std::string& path);
    static FaceRead ParseFace(std::string bytes);
    // Reads the file now and checks the face off the main thread.
    static std::future<FaceRead> StartReadFace(const std::string& path);

    struct Page {
        std::shared_ptr<Texture2D> texture;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };

    std::unique_ptr<TrueTypeFace> m_face;
    std::unique_ptr<TrueTypeFace> m_fallback;
    bool m_fallbackTried = false;
    std::future<FaceRead> m_fallbackAhead;  // the read ReadFallbackAhead started, until taken
    std::string m_fallbackAheadPath;
    std::string m_name;
    std::map<uint32_t, Glyph> m_glyphs;
    std::map<std::tuple<int, int, int>, GlyphImage> m_images;  // (face, glyph, pixel size)
    std::vector<Page> m_pages;
};

}  // namespace engine::ui
