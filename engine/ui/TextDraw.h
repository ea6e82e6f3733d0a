#pragma once
// Draws laid-out text with Draw2D: each glyph from the font's atlas at the on-screen pixel size,
// boxes for characters no font has. Text components and GUI labels call it.
#include "engine/math/MathTypes.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

// `topLeft` is the box's top-left corner in screen pixels (origin bottom-left); `scale` is screen
// pixels per layout unit.
void DrawLaidText(Font& font, const TextLayoutResult& layout, const Vector2& topLeft, float scale,
                  float fontSize, const Color& color);

}  // namespace engine::ui
