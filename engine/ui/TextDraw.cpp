/*
 * Converts laid-out glyphs from layout units to screen pixels and emits them as textured quads, or
 * as outlined boxes for missing characters.
 */
#include "engine/ui/TextDraw.h"

#include <cmath>

#include "engine/render/Draw2D.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

namespace {

// The side bars are shortened by the top and bottom bars, so no corner is painted twice, which
// would show with translucent colours.
void DrawBox(const Rect& r, float line, const Color& c) {
    using render::Draw2D;
    Draw2D::Quad(nullptr, Rect(r.x, r.y, r.width, line), c);
    Draw2D::Quad(nullptr, Rect(r.x, r.yMax() - line, r.width, line), c);
    Draw2D::Quad(nullptr, Rect(r.x, r.y + line, line, r.height - 2 * line), c);
    Draw2D::Quad(nullptr, Rect(r.xMax() - line, r.y + line, line, r.height - 2 * line), c);
}

}  // namespace

void DrawLaidText(Font& font, const TextLayoutResult& layout, const Vector2& topLeft, float scale,
                  float fontSize, const Color& color) {
    if (color.a <= 0 || scale <= 0) return;
    // For example, size 14 at scale 1.3 is 18.2 pixels: glyphs are rasterized at 18 and stretched
    // by about 1.011.
    const float onScreen = fontSize * scale;
    const int pixelSize = static_cast<int>(std::lround(onScreen));
    if (pixelSize <= 0) return;
    // Glyphs are rasterized at whole pixel sizes; stretch the small difference back.
    const float k = onScreen / static_cast<float>(pixelSize);
    for (const LaidGlyph& g : layout.glyphs) {
        const float penX = topLeft.x + g.x * scale;
        // Layout measures baselines downwards from the top, while screen y grows upwards, hence
        // the minus.
        const float baseY = topLeft.y - g.baseline * scale;
        if (g.glyph.missing) {
            const float w = g.advance * scale, h = font.Ascent(fontSize) * scale * 0.8f;
            // One pixel of line per 14 pixels of text size, and at least one: size 28 gives 2.
            const float line = std::max(1.0f, std::round(onScreen / 14.0f));
            DrawBox(Rect(std::round(penX + w * 0.1f), std::round(baseY), std::round(w * 0.8f), std::round(h)),
                    line, color);
            continue;
        }
        const Font::GlyphImage* img = font.Image(g.glyph, pixelSize);
        if (!img) continue;
        // Only the position is rounded to whole pixels; the size keeps its fraction.
        const Rect px(std::round(penX + img->left * k), std::round(baseY + img->bottom * k), img->width * k,
                      img->height * k);
        render::Draw2D::Quad(img->texture, px, img->uv, color);
    }
}

}  // namespace engine::ui
