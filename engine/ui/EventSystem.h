#pragma once
// Turns this frame's pointer presses, moves and releases into UI events (FramePhase::Input, before
// any Update): the topmost raycast target under a press gets it, a release over the same handler is
// a click, a move past the drag threshold starts a drag (cancelling the click when another object
// drags). Also answers pointer-over-UI, keeps the selected object (input fields type there) and finds
// the screen centre of a UI object by name for input scripts' "click". One enabled instance is current.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class EventSystem : public Behaviour {
public:
    int pixelDragThreshold = 10;  // screen pixels a press must move before it drags

    // The last enabled event system, or nullptr: without one the UI gets no pointer events.
    static EventSystem* current();

    // Whether the pointer (or touch `pointerId`; the pointer is touch 0) was over a UI raycast target
    // in this frame's event pass.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    SceneObject* currentSelectedGameObject() const { return m_selected.get(); }
    // Deselects the previous object and selects this one (nullptr clears the selection).
    void SetSelectedGameObject(SceneObject* object);
    const PointerEventData& pointer() const { return m_pointer; }

    // The centre of the named active UI object's rect in screen pixels, or none.
    static std::optional<Vector2> ScreenCenterOf(const std::string& objectName);
    // This frame's UI events: layout, then pointer, then typing into the selection.
    static void ProcessFrame();

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    void ProcessPointer();
    void Press(SceneObject* hit);
    void Move();
    void Release(SceneObject* hit);
    void ClearPointer();

    PointerEventData m_pointer;
    bool m_pressed = false;
    bool m_overUI = false;
    // Where and on which layout the last raycast ran: without input its answer still stands.
    bool m_raycastValid = false;
    Vector2 m_raycastPosition{0, 0};
    std::uint64_t m_raycastGeneration = 0;
    Ref<SceneObject> m_selected;
};

}  // namespace engine::ui
