#pragma once
// An on-screen stick (base and knob in the UI) that follows InputTouch: Follow drags the base along
// with the finger, Fixed keeps it where the press began. Registers when its object wakes; the debug
// playing panel switches it with Register and Cancel.
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "framework/InputTouch.h"

class JoyStick : public engine::Behaviour {
public:
    enum class JoyType { Follow = 0, Fixed = 1 };

    engine::Ref<InputTouch> input;  // InputTouch::Instance() at registration
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::ui::RectTransform> background;
    engine::Ref<engine::ui::RectTransform> handle;
    // Canvas units (the ring's units), how far the knob may leave the ring's centre; handed to
    // InputTouch::radius in screen pixels at the canvas's scale, so the knob stays inside the ring at
    // every screen size.
    float radius = 100;
    bool spring = false;  // false: the stick shows only while pressed
    JoyType type = JoyType::Follow;
    engine::Ref<engine::ui::RectTransform> rootRect;  // the nearest canvas above
    engine::Vector2 defalutPoint{0, 0};               // the handle's rest position

    bool Initialized() const { return m_initialized; }

    // Connects to InputTouch once; does nothing when already initialised.
    void Register();
    // Disconnects; does nothing unless initialised (which stays set).
    void Cancel();
    void SetCoordinate();     // press
    void UpdateCoordinate();  // every pressed frame
    void ResetCoordinate();   // release
    // The screen point in rootRect's space as uiCamera sees it.
    engine::Vector2 Screen2UI(const engine::Vector2& screen) const;
    // Screen pixels per canvas unit of the stick's canvas (1 without one).
    float CanvasScale() const;

    void Awake() override;
    void OnDestroy() override;
    void Reflect(engine::FieldVisitor& v) override;

private:
    void Place(const engine::Ref<engine::ui::RectTransform>& rect, const engine::Vector2& at);
    bool m_initialized = false;
    float m_fHandedScale = 0;  // screen pixels per canvas unit when the radius was last handed to input
};
