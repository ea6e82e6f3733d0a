#pragma once
// Tracks one press of the primary pointer as a virtual stick: its centre, the touch point and a
// direction with a dead zone and a maximum radius, announcing press, drag and release to static
// listeners. Presses that land on UI are left to the UI. A scene singleton placed in the UI scene;
// on-screen sticks (JoyStick) follow it.
#include "engine/core/Delegate.h"
#include "engine/math/MathTypes.h"
#include "foundation/SceneSingleton.h"

class InputTouch : public BK::SceneSingleton<InputTouch> {
public:
    float deadZone = 1;    // screen pixels: shorter directions read zero
    float radius = 30;     // screen pixels: longest direction (a JoyStick sets its own)
    bool isFixed = false;  // false: the centre is dragged along to keep the touch within radius

    static inline engine::MulticastDelegate<void()> OnDown;      // a press began
    static inline engine::MulticastDelegate<void()> OnUp;        // the press ended
    static inline engine::MulticastDelegate<void()> OnClicking;  // every pressed frame

    engine::Vector2 Center{0, 0};      // screen pixels: where the press began or was dragged to
    engine::Vector2 LastPoint{0, 0};   // the touch point at the end of the last drag step
    engine::Vector2 TouchPoint{0, 0};  // the current pointer position
    bool Clicking = false;             // a press is in progress
    engine::Vector2 Direction{0, 0};   // screen pixels: touch point minus centre, clamped

    // True while pressed with the touch point away from the centre.
    bool Moved() const;
    // Centre and direction to zero, not pressed (the touch points stay).
    void ResetInput();
    // Whether this frame's press lands on a UI element.
    bool IsTouchUI() const;

    void Awake() override;
    void Update() override;
    void Reflect(engine::FieldVisitor& v) override;
};
