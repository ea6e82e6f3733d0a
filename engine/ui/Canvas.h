#pragma once
// The root of a UI tree, drawn over the cameras. A root canvas covers the screen: its rect is the
// screen divided by the scale factor, which follows a reference resolution when one is set (0 x 0
// keeps one canvas unit per pixel). Layout, drawing and the event system walk the root canvases.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Camera.h"

namespace engine::ui {

class Graphic;
class RectTransform;

// One step of a canvas's draw list: the layout pass builds it, the canvas pass walks it each frame.
struct CanvasDrawOp {
    enum Kind { Draw, PushClip, PopClip };
    Kind kind;
    Graphic* graphic;     // Draw
    RectTransform* clip;  // PushClip: the rect that clips what follows until the matching PopClip
};

class Canvas : public Behaviour {
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };
    // How the reference resolution meets a screen of another shape. Expand keeps the whole reference
    // rect on screen (the smaller of the two scales), so a layout made for it fits every shape; Shrink
    // fills the screen with it (the larger).
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // The camera that shows this canvas (screen-space-camera mode). The canvas still lays out and draws
    // in screen pixels; callers use the camera for its viewport and for converting world points.
    Ref<Camera> worldCamera;
    int sortingOrder = 0;               // higher draws later, on top, and is hit first
    Vector2 referenceResolution{0, 0};  // canvas units the design was made for; 0 x 0: no scaling
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight =
        0;  // MatchWidthOrHeight: 0 follows the width, 1 the height, between blends (log scale)

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    RectTransform* rectTransform() const;
    // True when no canvas is above this one.
    bool isRootCanvas() const;
    Canvas* rootCanvas();

    // Sizes and places a root canvas's rect over the screen.
    void FitToScreen();

    // Active, enabled root canvases, back first (sorting order, then the order they were enabled).
    static std::vector<Canvas*> RootCanvases();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    friend void LayoutCanvas(Canvas&);
    friend void DrawCanvas(Canvas&);
    long m_enableOrder = 0;
    std::vector<CanvasDrawOp> m_drawList;
};

// The nearest canvas at or above `t`, or nullptr.
Canvas* CanvasOf(const class engine::Transform* t);

}  // namespace engine::ui
