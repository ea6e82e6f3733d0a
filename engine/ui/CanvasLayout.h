#pragma once
// The layout pass of the UI, run before events and before drawing: root canvases fit the screen,
// then per axis (x, then y, so wrapped text knows its width) size fitters run children first and
// layout groups parents first, then every rect is placed from its anchors. The pass runs only when
// LayoutState says something changed; it also rebuilds each canvas's draw list.
namespace engine::ui {

class Canvas;

void LayoutCanvas(Canvas& canvas);
// Lays out every root canvas when anything changed since the last layout; cheap when nothing did.
void LayoutAllCanvases();

}  // namespace engine::ui
