/*
 * Turns a UTF-8 string into positioned glyphs in a box. Characters are decoded and measured into
 * paragraphs, each paragraph is wrapped into lines, and lines that do not fit are cut when
 * truncation is on. Alignment comes last, because it needs the kept line count and each line's
 * width.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace engine::ui {

namespace {

// A no-break space is not listed, so lines do not break at it.
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Wide scripts break between any two characters.
bool IsBreakAnywhere(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

struct Item {
    uint32_t cp;
    Font::Glyph glyph;
    float advance;  // including kerning with the previous item on the line
};

// Splits one paragraph into lines of items. Spaces never start a wrap; a wrapped line drops the
// spaces at which it broke.
std::vector<std::vector<Item>> WrapParagraph(const std::vector<Item>& items, float maxWidth, bool wrap) {
    std::vector<std::vector<Item>> lines;
    std::vector<Item> line;
    float width = 0;
    int lastBreak = -1;  // the line may end after this index
    bool wrapped = false;
    for (const Item& it : items) {
        // Spaces never trigger a wrap; they hang past the edge. The small tolerance keeps rounding
        // errors from wrapping a text whose box is exactly as wide as its line.
        if (wrap && !line.empty() && !IsSpace(it.cp) && width + it.advance > maxWidth + 1e-3f) {
            std::vector<Item> rest;
            const bool breakHere = IsBreakAnywhere(it.cp) || IsBreakAnywhere(line.back().cp);
            if (!breakHere && lastBreak >= 0) {
                // Moves the started word to the next line. With advances of 10 and a width of 45,
                // "aa bb" overflows at the second b: the line becomes "aa" and the first b moves
                // down to join it.
                rest.assign(line.begin() + lastBreak + 1, line.end());
                line.resize(lastBreak + 1);
            }  // else one word wider than the box: it breaks at this character
            while (!line.empty() && IsSpace(line.back().cp))
                line.pop_back();
            lines.push_back(std::move(line));
            line = std::move(rest);
            width = 0;
            for (const Item& r : line)
                width += r.advance;
            // What moved down came after the last break, so it holds no break itself.
            lastBreak = -1;
            wrapped = true;
        }
        if (wrapped && line.empty() && IsSpace(it.cp)) continue;
        wrapped = false;
        line.push_back(it);
        width += it.advance;
        // A space allows a break after itself; a wide character allows one before itself, thus
        // after item k - 1, and also after itself once the next item arrives.
        const int k = static_cast<int>(line.size()) - 1;
        if (IsSpace(it.cp))
            lastBreak = k;
        else if (k > 0 && (IsBreakAnywhere(it.cp) || IsBreakAnywhere(line[k - 1].cp)))
            lastBreak = k - 1;
    }
    // Added even when empty, so an empty paragraph still takes up one line.
    lines.push_back(std::move(line));
    return lines;
}

}  // namespace

TextLayoutResult LayoutText(Font& font, const std::string& utf8, const TextSettings& s) {
    TextLayoutResult out;
    const float size = std::max(0.0f, s.fontSize);
    const std::vector<uint32_t> cps = DecodeUtf8(utf8);

    std::vector<std::vector<Item>> lines;
    std::vector<Item> paragraph;
    auto endParagraph = [&] {
        for (auto& l : WrapParagraph(paragraph, s.extents.x, s.wrap))
            lines.push_back(std::move(l));
        paragraph.clear();
    };
    for (size_t i = 0; i < cps.size(); ++i) {
        uint32_t c = cps[i];
        if (c == '\r') {
            // A CR LF pair counts as one break, made by the LF; a lone CR breaks too.
            if (i + 1 < cps.size() && cps[i + 1] == '\n') continue;
            c = '\n';
        }
        if (c == '\n') {
            endParagraph();
            continue;
        }
        if (c == '\t') c = ' ';
        if (c < 0x20 || c == 0x7F) continue;  // other control characters draw nothing
        Item it{c, font.Find(c), 0};
        it.advance = font.Advance(it.glyph, size);
        // Kerning needs the previous glyph, so it is read before this item is appended.
        if (!paragraph.empty()) it.advance += font.Kerning(paragraph.back().glyph, it.glyph, size);
        paragraph.push_back(it);
    }
    // Closes the last paragraph: an empty text gives one line, and "a\n" gives two.
    endParagraph();

    const float lineHeight = font.LineHeight(size) * s.lineSpacing;
    size_t kept = lines.size();
    if (s.truncate && lineHeight > 0) {
        kept = 0;
        // Counts whole lines only: height 50 with line height 20 keeps 2, and a box lower than one
        // line keeps none.
        while (kept < lines.size() && (kept + 1) * lineHeight <= s.extents.y + 1e-3f)
            ++kept;
    }
    out.height = static_cast<float>(kept) * lineHeight;
    const float h = HorizontalAlignment(s.alignment), v = VerticalAlignment(s.alignment);
    // Negative when the lines overflow the box: middle alignment then spills equally above and
    // below, lower alignment only above.
    const float top = (s.extents.y - out.height) * v;
    // The glyphs sit centred in their line's height.
    const float ascentInLine =
        (lineHeight - (font.Ascent(size) + font.Descent(size))) * 0.5f + font.Ascent(size);
    for (size_t li = 0; li < kept; ++li) {
        float w = 0;
        for (const Item& it : lines[li])
            w += it.advance;
        out.lineWidths.push_back(w);
        out.width = std::max(out.width, w);
        float x = (s.extents.x - w) * h;
        const float baseline = top + static_cast<float>(li) * lineHeight + ascentInLine;
        for (const Item& it : lines[li]) {
            out.glyphs.push_back({it.glyph, it.cp, x, baseline, it.advance});
            x += it.advance;
        }
    }
    return out;
}

}  // namespace engine::ui
