#pragma once
// A scroll area: dragging moves its content inside the viewport (which clips it), kept within the
// content's bounds (clamped, or elastic with a spring back) and gliding on after release (inertia).
// A drag that starts on a button inside cancels that button's click. Used by lists and debug panels.
#include "engine/core/Behaviour.h"
#include "engine/math/MathTypes.h"
#include "engine/math/Rect.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll area's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second

    Vector2 velocity() const { return m_velocity; }  // canvas units per second
    void StopMovement() { m_velocity = {0, 0}; }
    // 0 shows the content's bottom (left), 1 its top (right).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    struct Bounds {
        Vector2 min{0, 0}, max{0, 0};
    };
    RectTransform* viewRect() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentPosition(Vector2 position);
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(int axis, float value);

    bool m_dragging = false;
    Vector2 m_pointerStart{0, 0};  // view-local point where the drag began
    Vector2 m_contentStart{0, 0};  // content anchored position then
    Vector2 m_prevPosition{0, 0};
    Vector2 m_velocity{0, 0};
};

}  // namespace engine::ui
