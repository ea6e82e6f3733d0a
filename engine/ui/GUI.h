#pragma once
// Immediate-mode labels for OnGUI hooks (the frame-rate meter, debug read-outs): each call draws
// once, in the GUI phase after the canvases. Rects are screen pixels from the top-left corner, y down,
// as immediate-mode GUI code writes them.
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct GUIStyleState {
    Color textColor = Color::White();
};

struct GUIStyle {
    GUIStyleState normal;
    int fontSize = 0;  // pixels; 0 for the default of 14
    ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
    bool wordWrap = false;
};

class GUI {
public:
    struct LabelCall {
        Rect position;  // top-left origin, pixels
        std::string text;
        GUIStyle style;
    };

    static void Label(const Rect& position, const std::string& text, const GUIStyle& style = {});
    // Labels drawn by the last GUI phase (tests and tools read them).
    static const std::vector<LabelCall>& lastFrameLabels();
    // Draws the labels queued this frame and clears the queue (FramePhase::GUI).
    static void DrawQueued();
};

}  // namespace engine
