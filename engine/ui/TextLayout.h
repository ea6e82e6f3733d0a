#pragma once
// Lines and glyph positions of a text in a box: line breaks, word wrap (at spaces, and between CJK
// characters), vertical truncation and alignment. Text components and GUI labels use it for both
// layout sizes and drawing, so what is measured is what is drawn.
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/ui/Font.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct TextSettings {
    float fontSize = 14;    // em, canvas units
    float lineSpacing = 1;  // multiple of the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;       // break lines wider than the box
    bool truncate = true;   // drop lines that do not fit the box's height
    Vector2 extents{0, 0};  // box size, canvas units
};

struct LaidGlyph {
    Font::Glyph glyph;
    uint32_t codepoint = 0;
    float x = 0;         // pen position from the box's left edge
    float baseline = 0;  // from the box's top edge, downwards
    float advance = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // spaces included, line breaks not
    std::vector<float> lineWidths;  // lines kept
    float width = 0;                // widest line
    float height = 0;               // lines kept times the line height
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

TextLayoutResult LayoutText(Font& font, const std::string& utf8, const TextSettings& settings);

}  // namespace engine::ui
