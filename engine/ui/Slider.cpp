/*
 * Maps a value in a range to the anchors of a fill and a handle, and pointer positions back to a
 * value. Pointer input becomes a 0 to 1 fraction, then goes through SetNormalizedValue and
 * SetValue, so it is clamped and announced like a value set by code. UpdateVisuals goes the other
 * way, from the stored value to the anchors.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

HUEWAVE_COMPONENT(Slider, "Engine.UI.Slider");

float Slider::Clamp(float v) const {
    // A NaN would pass through the comparisons of a clamp, so it is replaced first.
    if (!std::isfinite(v)) v = minValue;
    // The range may run backwards, with minValue above maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    const float old = m_value;
    SetValueWithoutNotify(v);
    // Compares the stored results, so a drag from 3 to 3.2 with whole numbers stays at 3 and
    // raises no event.
    if (m_value != old) onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float v) {
    m_value = Clamp(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no fraction, and dividing by its length would fail.
    if (minValue == maxValue) return 0;
    return Mathf::InverseLerp(minValue, maxValue, m_value);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(Mathf::LerpUnclamped(minValue, maxValue, Mathf::Clamp01(n)));
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo = fill->anchorMin(), hi = fill->anchorMax();
        if (reversed()) {
            // The fill grows from the far end when reversed: 30 in a range of 0 to 100 covers 0.7
            // to 1 instead of 0 to 0.3.
            lo[a] = 1 - n;
            hi[a] = 1;
        } else {
            lo[a] = 0;
            hi[a] = n;
        }
        // This runs every frame, and each anchor setter reports a change, so equal anchors are
        // left alone.
        if (lo != fill->anchorMin()) fill->SetAnchorMin(lo);
        if (hi != fill->anchorMax()) fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        if (lo != handle->anchorMin()) handle->SetAnchorMin(lo);
        if (hi != handle->anchorMax()) handle->SetAnchorMax(hi);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The area the value runs over: the handle's parent, else the fill's, else the slider.
    const RectTransform* area = nullptr;
    if (handleRect) area = RectOf(handleRect->parent());
    if (!area && fillRect) area = RectOf(fillRect->parent());
    if (!area) area = RectOf(transform());
    if (!area) return;
    const Rect r = area->rect();
    const float size = r.size()[axis()];
    if (size <= 0) return;
    const Vector2 local = area->ScreenToLocal(e.position);
    // The local origin is the pivot, so the low edge is subtracted first. In an area 200 wide
    // starting at -100, a pointer at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float n = Mathf::Clamp01((local[axis()] - (axis() == 0 ? r.x : r.y)) / size);
    if (reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base has marked the press by now; the value then jumps to the pointer without waiting
    // for a drag.
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets the handle follow the pointer from the first small movement.
    e.useDragThreshold = false;
}

void Slider::LateUpdate() {
    // Picks up changes to the range, direction or rects that did not go through SetValue.
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a loaded value into the range without raising the event.
    SetValueWithoutNotify(m_value);
}

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("fillRect", fillRect);
    v.Field("handleRect", handleRect);
    v.Field("direction", direction);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    // Stored as read; OnEnable clamps it once the range is known.
    v.Field("value", m_value);
}

}  // namespace engine::ui
