/*
 * Caches one layout and redoes it when the font, string or settings differ.
 */
#include "engine/ui/TextLayoutMemo.h"

namespace engine::ui {

namespace {

bool Same(const TextSettings& a, const TextSettings& b) {
    return a.fontSize == b.fontSize && a.lineSpacing == b.lineSpacing && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.truncate == b.truncate && a.extents == b.extents;
}

}  // namespace

// The reference points into the memo and its content changes at the next differing call. Fonts are
// compared by address only, so call Clear when a font is replaced.
const TextLayoutResult& TextLayoutMemo::Get(Font& font, const std::string& text,
                                            const TextSettings& settings) {
    if (!m_valid || m_font != &font || !Same(m_settings, settings) || m_text != text) {
        m_result = LayoutText(font, text, settings);
        m_font = &font;
        m_text = text;
        m_settings = settings;
        m_valid = true;
    }
    return m_result;
}

}  // namespace engine::ui
