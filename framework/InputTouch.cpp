/*
 * Follows one pointer press from down to up and reports it through OnDown, OnClicking and OnUp.
 * Clicking ties the steps together: it is set only by a press that starts off the UI, and the
 * later steps require it. Center, TouchPoint and Direction are written before the callbacks that
 * may read them.
 */
#include "framework/InputTouch.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "foundation/Debugger.h"

HUEWAVE_COMPONENT(InputTouch, "InputTouch");

namespace {
engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::mousePosition();
    return {p.x, p.y};
}
float SqrLength(const engine::Vector2& v) {
    return v.x * v.x + v.y * v.y;
}
}  // namespace

bool InputTouch::Moved() const {
    // Compares squared lengths, which saves a square root; 1e-10 stands for a distance of 0.00001.
    return Clicking && SqrLength(TouchPoint - Center) >= 1e-10f;
}

void InputTouch::ResetInput() {
    Center = {0, 0};
    Direction = {0, 0};
    Clicking = false;
}

bool InputTouch::IsTouchUI() const {
    auto* events = engine::ui::EventSystem::current();
    if (!events) return false;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch t = engine::Input::GetTouch(0);
        // A touch that has just begun is tested by its own finger id; other cases use the default
        // pointer.
        if (t.phase == engine::TouchPhase::Began) return events->IsPointerOverGameObject(t.fingerId);
    }
    return events->IsPointerOverGameObject();
}

void InputTouch::Awake() {
    // The UI scene is loaded again with every level while the first instance survives the loads:
    // a second copy would report every press twice, so it stands down.
    if (CreateInstance() != this) {
        BK::Debugger::LogDebug("[Brelko] InputTouch already exists; this copy stays idle");
        SetEnabled(false);
    }
}

void InputTouch::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        // Clicking stays false, so the rest of a drag that began on the UI is ignored as well.
        if (IsTouchUI()) return;
        Clicking = true;
        Center = Pointer();
        OnDown.Invoke();
    }
    // Also runs in the frame of the press, so OnDown is followed at once by an OnClicking.
    if (Input::GetMouseButton(0) && Clicking) {
        TouchPoint = Pointer();
        Direction = TouchPoint - Center;
        const float sqr = SqrLength(Direction);
        if (sqr < deadZone * deadZone) {
            Direction = {0, 0};
        } else if (sqr > radius * radius) {
            const engine::Vector2 n = Direction / std::sqrt(sqr);
            // With radius 10, Center (0, 0) and TouchPoint (30, 0), Direction becomes (10, 0) and
            // Center follows to (20, 0); a fixed stick keeps its Center.
            if (!isFixed) Center = TouchPoint - n * radius;
            Direction = n * radius;
        }
        OnClicking.Invoke();
        // Updated after the callback, so listeners can still compare TouchPoint with the previous
        // frame's point.
        LastPoint = TouchPoint;
    }
    if (Input::GetMouseButtonUp(0) && Clicking) {
        // Comes before the reset, so listeners still see the final Direction and Center.
        OnUp.Invoke();
        ResetInput();
    }
}

void InputTouch::Reflect(engine::FieldVisitor& v) {
    v.Field("deadZone", deadZone);
    v.Field("radius", radius);
    v.Field("isFixed", isFixed);
}
