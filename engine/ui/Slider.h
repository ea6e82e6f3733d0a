#pragma once
// A value between a minimum and a maximum set by pressing or dragging along the slider: the fill
// rect grows to the value and the handle sits at it. Reports changes to `onValueChanged`.
#include "engine/core/Delegate.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    MulticastDelegate<void(float)> onValueChanged;

    float value() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers); notifies when it changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnEnable() override;
    // Keeps fill and handle on the value when code changed them or the range.
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    float Clamp(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& e);
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float m_value = 0;
};

}  // namespace engine::ui
