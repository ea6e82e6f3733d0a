#pragma once
// Draws the root canvases over the cameras each frame (FramePhase::Canvas): back canvas first, each
// in hierarchy order (parents under children), clipping below masks and scroll viewports. Each canvas
// walks the draw list its last layout built, so an idle UI is not searched for graphics again.
namespace engine::ui {

class Canvas;

void DrawCanvas(Canvas& canvas);
// Lays out every root canvas and, when a device exists, draws them; the frame calls it, tests may too.
void DrawAllCanvases();

}  // namespace engine::ui
