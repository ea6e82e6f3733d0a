#pragma once
// Hit testing and clipping shared by the event system and the canvas drawing: which graphics lie
// under a screen point (topmost first, as drawn), and which rects clip their children.
#include <optional>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace engine::ui {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;  // the root canvas
};

// True when the object clips its children: an enabled RectMask2D, or the viewport of a scroll area
// (the scroll area itself when it has no viewport).
bool ClipsChildren(const Transform* t);
// The intersection of the clipping rects above `t` (not `t` itself), screen pixels; none when unclipped.
std::optional<Rect> ClipRectAbove(const Transform* t);

// Raycast targets under the screen point across the root canvases, topmost first.
std::vector<RaycastResult> RaycastAll(const Vector2& screenPoint);
// The topmost raycast target, or nullptr.
Graphic* RaycastTop(const Vector2& screenPoint);

}  // namespace engine::ui
