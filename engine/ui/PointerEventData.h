#pragma once
// The pointer as the event system hands it to UI handlers, and the handler interfaces a component
// implements to hear presses, clicks, drags and selection. The event system finds the first object
// with a matching enabled component from the hit object up through its parents.
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/math/MathTypes.h"

namespace engine::ui {

class Graphic;

struct PointerEventData {
    int pointerId = -1;      // -1 the mouse; on the phone the first touch
    Vector2 position{0, 0};  // screen pixels, origin bottom-left
    Vector2 delta{0, 0};     // pixels since the last frame
    Vector2 pressPosition{0, 0};
    Ref<Graphic> pointerCurrentRaycast;  // topmost raycast target under the pointer
    Ref<SceneObject> pointerPress;       // the object that got the press
    Ref<SceneObject> rawPointerPress;    // the object hit by the press
    Ref<SceneObject> pointerDrag;        // the object that gets drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Before a possible drag: set `useDragThreshold` false to drag from the first move.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
// Each frame while selected (an input field takes the typed text here).
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

}  // namespace engine::ui
