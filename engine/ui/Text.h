#pragma once
// A UI text: UTF-8, a font size in canvas units, alignment in its rect, word wrap or overflow, and
// truncation of lines that do not fit. Chinese and other characters missing from the UI font come
// from the CJK fallback font. Reports its preferred size (unwrapped width, wrapped height) to layout.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextLayoutMemo.h"

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
    enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

    Text();

    const std::string& text() const { return m_text; }
    void SetText(std::string text);

    int fontSize = 14;  // em, canvas units
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Shrinks the font below `fontSize`, down to `resizeTextMinSize`, until the text fits its rect
    // without wrapping: labels and counters stay whole instead of breaking mid-word or losing digits.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;  // em, canvas units

    // The size the text is drawn at: `fontSize`, or less where best fit shrinks it.
    float drawnFontSize() const;

    // The authored font (asset path), else the UI's default font; nullptr when neither loads.
    Font* font() const;
    // Lines and glyph positions in the current rect.
    TextLayoutResult Layout() const;
    float preferredWidth() const;   // widest line, unwrapped
    float preferredHeight() const;  // all lines, wrapped at the current width

    float minSize(int) const override { return 0; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }

    void Draw(const DrawContext& ctx) override;
    void Reflect(FieldVisitor& v) override;

private:
    TextSettings Settings(bool forPreferred) const;
    float FittedSize(Font& f, const TextSettings& full) const;
    float Fit(Font& f, const TextSettings& full) const;

    std::string m_text;
    std::string m_fontPath;  // asset path; empty for the default font
    mutable std::string m_loadedPath = "\x01";
    mutable std::shared_ptr<Font> m_font;
    // The last layouts for drawing and for the two preferred sizes.
    mutable TextLayoutMemo m_drawLayout, m_widthLayout, m_heightLayout;
    // The last best fit: its text, rect size and font size, and the size it found.
    struct FitMemo {
        std::string text;
        Vector2 extents{-1, -1};
        float fontSize = -1;
        int minSize = -1;
        const Font* font = nullptr;
        float fitted = 0;
    };
    mutable FitMemo m_fit;
};

}  // namespace engine::ui
