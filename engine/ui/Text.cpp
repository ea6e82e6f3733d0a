/*
 * Turns a string and its style fields into placed glyphs, for drawing and for the sizes it reports
 * to layout. Drawing and measuring both resolve the font first, then build a TextSettings from the
 * fields and the current rect, and ask a memo for the layout. Best fit slots into the settings
 * step and applies to drawing only. The const getters fill mutable caches, so even a size query
 * writes to the object.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextDraw.h"

namespace engine::ui {

HUEWAVE_COMPONENT(Text, "Engine.UI.Text");

Text::Text() {
    color = Color(50.0f / 255, 50.0f / 255, 50.0f / 255, 1);
}

void Text::SetText(std::string text) {
    // Setting the same string again, say a counter refreshed every frame, costs no new layout.
    if (text == m_text) return;
    m_text = std::move(text);
    LayoutState::MarkDirty();  // fitters and groups may size by it
}

Font* Text::font() const {
    if (m_loadedPath != m_fontPath) {
        // Recorded before loading, so a path that fails is logged once and not retried at every
        // call.
        m_loadedPath = m_fontPath;
        m_font.reset();
        if (!m_fontPath.empty()) {
            std::string error;
            m_font = Font::Load(m_fontPath, &error);
            if (!m_font)
                Debug::LogError("Text on '" + gameObject()->name() + "': " + error +
                                "; using the default font");
        }
        if (!m_font) m_font = Font::Default();
        // The memos hold glyphs of the previous font.
        m_drawLayout.Clear();
        m_widthLayout.Clear();
        m_heightLayout.Clear();
    }
    return m_font.get();
}

TextSettings Text::Settings(bool forPreferred) const {
    TextSettings s;
    s.fontSize = static_cast<float>(std::max(0, fontSize));
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    // Preferred sizes ignore truncation and best fit; otherwise they would report what the current
    // rect allows, not what the text needs.
    s.truncate = !forPreferred && verticalOverflow == VerticalWrapMode::Truncate;
    if (const RectTransform* rt = rectTransform()) s.extents = rt->rect().size();
    // Comes last because fitting reads the extents and takes the size set above as its upper
    // limit.
    if (!forPreferred && resizeTextForBestFit)
        if (Font* f = font()) s.fontSize = FittedSize(*f, s);
    return s;
}

float Text::FittedSize(Font& f, const TextSettings& full) const {
    FitMemo& memo = m_fit;
    if (memo.font == &f && memo.text == m_text && memo.extents == full.extents &&
        memo.fontSize == full.fontSize && memo.minSize == resizeTextMinSize)
        return memo.fitted;
    memo = FitMemo{m_text, full.extents, full.fontSize, resizeTextMinSize, &f, Fit(f, full)};
    return memo.fitted;
}

float Text::Fit(Font& f, const TextSettings& full) const {
    TextSettings probe = full;
    probe.wrap = false;
    probe.truncate = false;
    // The inner max keeps clamp's upper bound from dropping below 1. With fontSize 8 and a minimum
    // of 10 the result is 8, so fitting never enlarges the text.
    const float minSize = static_cast<float>(std::clamp(resizeTextMinSize, 1, std::max(1, fontSize)));
    const auto fits = [&](float size, TextLayoutResult* out) {
        probe.fontSize = size;
        *out = LayoutText(f, m_text, probe);
        return out->width <= full.extents.x + 0.01f && out->height <= full.extents.y + 0.01f;
    };
    TextLayoutResult at;
    // For non-empty text this also fills `at` with the full-size measurements that the ratio
    // needs.
    if (m_text.empty() || fits(full.fontSize, &at)) return full.fontSize;
    // Sizes scale the layout almost linearly: start from the ratio, then step down past rounding.
    const float ratio =
        std::min(full.extents.x / std::max(at.width, 1e-3f), full.extents.y / std::max(at.height, 1e-3f));
    // Size 40 measuring 250 wide in a 100 wide rect, with height to spare, gives 0.4 and starts at
    // 16.
    float size = std::max(minSize, std::floor(full.fontSize * std::max(ratio, 0.0f)));
    // Stops at minSize without testing it, so the text can still overflow there.
    while (size > minSize && !fits(size, &at))
        size -= 1;
    return size;
}

float Text::drawnFontSize() const {
    return Settings(false).fontSize;
}

TextLayoutResult Text::Layout() const {
    Font* f = font();
    return f ? m_drawLayout.Get(*f, m_text, Settings(false)) : TextLayoutResult{};
}

float Text::preferredWidth() const {
    Font* f = font();
    if (!f) return 0;
    TextSettings s = Settings(true);
    s.wrap = false;
    return m_widthLayout.Get(*f, m_text, s).width;
}

float Text::preferredHeight() const {
    Font* f = font();
    // Depends on the rect's current width when wrapping, so the width must be settled before this
    // is read.
    return f ? m_heightLayout.Get(*f, m_text, Settings(true)).height : 0;
}

void Text::Draw(const DrawContext&) {
    Font* f = font();
    const RectTransform* rt = rectTransform();
    if (!f || !rt || m_text.empty()) return;
    const auto corners = rt->GetWorldCorners();
    // Screen pixels per canvas unit here, own scale included.
    const float scale = std::fabs(rt->lossyScale().y);
    const TextSettings settings = Settings(false);
    // Passes the fitted size from the same settings as the layout, so glyphs are drawn at the size
    // they were spaced for.
    DrawLaidText(*f, m_drawLayout.Get(*f, m_text, settings), Vector2(corners[1]), scale, settings.fontSize,
                 drawColor());
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", m_text);
    // A changed path takes effect at the next font() call.
    v.Field("font", m_fontPath);
    v.Field("fontSize", fontSize);
    v.Field("lineSpacing", lineSpacing);
    v.Field("alignment", alignment);
    v.Field("horizontalOverflow", horizontalOverflow);
    v.Field("verticalOverflow", verticalOverflow);
    v.Field("resizeTextForBestFit", resizeTextForBestFit);
    v.Field("resizeTextMinSize", resizeTextMinSize);
}

}  // namespace engine::ui
