/*
 * Connects a text component's string, font and rect to the shared layout and drawing code. Drawing
 * and the size queries each resolve the font, build settings from the fields and current rect, and
 * ask their own memo for the layout. Each use has its own memo because the settings differ, and a
 * shared one would lay out again at each switch.
 */
#include "engine/ui/Text.h"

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
    if (text == m_text) return;
    m_text = std::move(text);
    LayoutState::MarkDirty();  // fitters and groups may size by it
}

// Loads lazily: a changed path is noticed at the next call, including one written directly by
// Reflect.
Font* Text::font() const {
    if (m_loadedPath != m_fontPath) {
        // Remembered before loading, so a font that fails is logged once per path change and not
        // at every draw.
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
        // The memos compare fonts by address, which a new font could share with the released one,
        // so they must be emptied here.
        m_drawLayout.Clear();
        m_widthLayout.Clear();
        m_heightLayout.Clear();
    }
    return m_font.get();
}

// For preferred sizes truncation is off, so lines that the current rect cuts away still count.
// Without a RectTransform the box is 0 by 0.
TextSettings Text::Settings(bool forPreferred) const {
    TextSettings s;
    s.fontSize = static_cast<float>(std::max(0, fontSize));
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = !forPreferred && verticalOverflow == VerticalWrapMode::Truncate;
    if (const RectTransform* rt = rectTransform()) s.extents = rt->rect().size();
    return s;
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

// Depends on the rect's current width, so the width has to be set before this is asked.
float Text::preferredHeight() const {
    Font* f = font();
    return f ? m_heightLayout.Get(*f, m_text, Settings(true)).height : 0;
}

void Text::Draw(const DrawContext&) {
    Font* f = font();
    const RectTransform* rt = rectTransform();
    if (!f || !rt || m_text.empty()) return;
    const auto corners = rt->GetWorldCorners();
    // Screen pixels per canvas unit here, own scale included.
    const float scale = std::fabs(rt->lossyScale().y);
    DrawLaidText(*f, m_drawLayout.Get(*f, m_text, Settings(false)), Vector2(corners[1]), scale,
                 static_cast<float>(fontSize), drawColor());
}

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", m_text);
    v.Field("font", m_fontPath);
    v.Field("fontSize", fontSize);
    v.Field("lineSpacing", lineSpacing);
    v.Field("alignment", alignment);
    v.Field("horizontalOverflow", horizontalOverflow);
    v.Field("verticalOverflow", verticalOverflow);
}

}  // namespace engine::ui
