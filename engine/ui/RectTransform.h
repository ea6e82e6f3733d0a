#pragma once
// The transform of UI objects: a rectangle placed by anchors in its parent's rectangle, a pivot, an
// anchored position and a size delta (all in canvas units). Canvases, layout and the event system
// read it; scene files give it through the object's "rect" member
// ({"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"}); "position" only adds z.
#include <array>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace engine::ui {

class RectTransform : public Transform {
public:
    // Its layout adopts moves made through the Transform: it asks to have them counted.
    RectTransform() { m_watchMoves = true; }

    enum class Edge { Left, Right, Top, Bottom };

    const Vector2& anchorMin() const { return m_anchorMin; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& anchorMax() const { return m_anchorMax; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& pivot() const { return m_pivot; }
    void SetPivot(const Vector2& v);
    // The pivot's offset from the anchors' reference point, canvas units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    // Size minus the anchors' span of the parent, canvas units.
    const Vector2& sizeDelta() const { return m_sizeDelta; }
    void SetSizeDelta(const Vector2& v);

    // The rectangle in its own space (origin at the pivot), canvas units.
    Rect rect() const;
    // The parent's rect, or an empty one when the parent is not a RectTransform.
    Rect parentRect() const;
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchors to one edge of the parent, `inset` away from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Anchors and offsets that fill the parent exactly.
    void Stretch();

    // Corners in world space (screen pixels under a canvas): bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // Bounding box of the world corners, screen pixels.
    Rect ScreenRect() const;
    // The screen point in this rect's own space (origin at the pivot), canvas units.
    Vector2 ScreenToLocal(const Vector2& screen) const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // Places the local position from the anchors and the parent's rect. A local or world position set
    // through the Transform since the last placement moves the anchored position by the same amount.
    void Refresh();

    void Reflect(FieldVisitor& v) override;
    std::string TypeName() const override { return "RectTransform"; }

private:
    void AdoptOutsideMove();
    Vector2 PivotInParent() const;

    Vector2 m_anchorMin{0.5f, 0.5f};
    Vector2 m_anchorMax{0.5f, 0.5f};
    Vector2 m_pivot{0.5f, 0.5f};
    Vector2 m_anchoredPosition{0, 0};
    Vector2 m_sizeDelta{100, 100};
    Vector2 m_placed{0, 0};  // the local x, y that Refresh wrote last
};

// The RectTransform of an object, or nullptr.
RectTransform* RectOf(const Component* c);
RectTransform* RectOf(const Transform* t);

}  // namespace engine::ui
