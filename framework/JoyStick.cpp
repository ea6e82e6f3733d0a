/*
 * Turns the press, drag and release calls of InputTouch into positions for the stick's base and
 * knob. Register hands the radius to InputTouch and subscribes three handlers, which then do all
 * the work; there is no Update here. Input arrives in screen pixels, so points pass through
 * Screen2UI and lengths are multiplied by CanvasScale before use.
 */
#include "framework/JoyStick.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"

HUEWAVE_COMPONENT(JoyStick, "JoyStick");

void JoyStick::Register() {
    if (m_initialized) return;
    m_initialized = true;
    if (auto* canvas = engine::ui::CanvasOf(transform())) rootRect = canvas->rectTransform();
    if (handle) defalutPoint = handle->anchoredPosition();
    input = InputTouch::Instance();
    if (input) {
        m_fHandedScale = CanvasScale();
        // Canvas units become pixels: a radius of 100 at scale 1.5 is handed over as 150.
        input->radius = radius * m_fHandedScale;
        input->isFixed = type == JoyType::Fixed;
    }
    InputTouch::OnDown.Add(engine::Delegate<void()>::Bind(this, &JoyStick::SetCoordinate));
    InputTouch::OnUp.Add(engine::Delegate<void()>::Bind(this, &JoyStick::ResetCoordinate));
    InputTouch::OnClicking.Add(engine::Delegate<void()>::Bind(this, &JoyStick::UpdateCoordinate));
    // Starts at rest; without spring this also hides the object, and the static OnDown listener is
    // what shows it again.
    ResetCoordinate();
}

// The listener lists are static and outlive this object, so OnDestroy must come through here to
// unhook it.
void JoyStick::Cancel() {
    if (!m_initialized) return;
    InputTouch::OnDown.Remove(engine::Delegate<void()>::Bind(this, &JoyStick::SetCoordinate));
    InputTouch::OnUp.Remove(engine::Delegate<void()>::Bind(this, &JoyStick::ResetCoordinate));
    InputTouch::OnClicking.Remove(engine::Delegate<void()>::Bind(this, &JoyStick::UpdateCoordinate));
}

void JoyStick::Place(const engine::Ref<engine::ui::RectTransform>& rect, const engine::Vector2& at) {
    if (rect) rect->SetAnchoredPosition(at);
}

// The base also goes to the handle's rest point, not to a position of its own.
void JoyStick::ResetCoordinate() {
    if (!spring) gameObject()->SetActive(false);
    Place(background, defalutPoint);
    Place(handle, defalutPoint);
}

void JoyStick::SetCoordinate() {
    if (!input) return;
    if (!spring) gameObject()->SetActive(true);
    // A window resized since the radius was handed over: hand it over again at the new scale.
    if (const float scale = CanvasScale(); scale != m_fHandedScale) {
        m_fHandedScale = scale;
        input->radius = radius * scale;
    }
    Place(background, Screen2UI(input->Center));
    Place(handle, Screen2UI(input->TouchPoint));
}

void JoyStick::UpdateCoordinate() {
    if (!input) return;
    switch (type) {
        case JoyType::Fixed: {
            engine::Vector2 d = input->Direction;
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            // The scale is read afresh because SetCoordinate renews input->radius only at a press.
            // With a limit of 100, a direction of (120, 160) has length 200 and is halved to (60,
            // 80).
            const float limit = radius * CanvasScale();
            if (len > limit && len > 0) d *= limit / len;
            Place(handle, Screen2UI(input->Center + d));
            break;
        }
        case JoyType::Follow:
            // The centre may move during a drag, so the base is placed again each time.
            Place(background, Screen2UI(input->Center));
            Place(handle, Screen2UI(input->TouchPoint));
            break;
        default:
            break;
    }
}

engine::Vector2 JoyStick::Screen2UI(const engine::Vector2& screen) const {
    engine::Vector2 local{0, 0};
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(rootRect.get(), screen,
                                                                         uiCamera.get(), &local);
    return local;
}

float JoyStick::CanvasScale() const {
    const auto* canvas = rootRect ? engine::ui::CanvasOf(rootRect.get()) : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void JoyStick::Awake() {
    Register();
}

void JoyStick::OnDestroy() {
    Cancel();
}

void JoyStick::Reflect(engine::FieldVisitor& v) {
    v.Field("uiCamera", uiCamera);
    v.Field("background", background);
    v.Field("handle", handle);
    v.Field("radius", radius);
    v.Field("spring", spring);
    // "type" names the component itself in scene files.
    v.Field("joyType", type);
}
