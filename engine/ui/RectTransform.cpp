/*
 * Keeps a UI object's placement as anchors, pivot, anchored position and size delta, and turns
 * them into the Transform's local x and y. The setters store their value and end in Refresh, which
 * works out the pivot's place in the parent's rect, writes it and remembers it in m_placed. A
 * local position that differs from m_placed was therefore moved from outside, and AdoptOutsideMove
 * folds that difference into the anchored position. Sizes are not cached: rect() asks the parent
 * each time, up the chain of RectTransforms.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {

namespace {
// The static instance registers the factory during static initialization, so a "rect" member can
// create a RectTransform without any call from elsewhere.
struct RectMember {
    RectMember() {
        ComponentRegistry::RegisterTransform("rect", [] { return std::make_unique<RectTransform>(); });
    }
} s_rectMember;
}  // namespace

RectTransform* RectOf(const Transform* t) {
    // The cast gives nullptr for a null or plain Transform. Const is dropped, so callers with a
    // const pointer also get a mutable rect.
    return dynamic_cast<RectTransform*>(const_cast<Transform*>(t));
}
RectTransform* RectOf(const Component* c) {
    return c ? RectOf(c->transform()) : nullptr;
}

void RectTransform::SetAnchorMin(const Vector2& v) {
    AdoptOutsideMove();
    m_anchorMin = v;
    Refresh();
}
void RectTransform::SetAnchorMax(const Vector2& v) {
    AdoptOutsideMove();
    m_anchorMax = v;
    Refresh();
}
void RectTransform::SetPivot(const Vector2& v) {
    AdoptOutsideMove();
    m_pivot = v;
    Refresh();
}
Vector2 RectTransform::anchoredPosition() const {
    // Adds a move not adopted yet, so the answer is current without changing state.
    return m_anchoredPosition + (Vector2(localPosition()) - m_placed);
}
void RectTransform::SetAnchoredPosition(const Vector2& v) {
    m_anchoredPosition = v;
    // Taking the current place as the placed one drops any pending outside move. Otherwise Refresh
    // would add it to the position just set.
    m_placed = Vector2(localPosition());
    Refresh();
}
void RectTransform::SetSizeDelta(const Vector2& v) {
    AdoptOutsideMove();
    m_sizeDelta = v;
    Refresh();
}

Rect RectTransform::parentRect() const {
    if (const RectTransform* p = RectOf(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    const Rect pr = parentRect();
    // The anchors' share of the parent plus the delta: in a parent 800 wide, anchors 0 to 1 and a
    // delta of -20 give 780. With a pivot of 0.5 the rect then starts at x = -390.
    const Vector2 size = pr.size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotInParent() const {
    const Rect pr = parentRect();
    const Vector2 origin(pr.x, pr.y);
    const Vector2 lo = origin + pr.size() * m_anchorMin;
    const Vector2 hi = origin + pr.size() * m_anchorMax;
    // The pivot picks the reference point between the anchors. In a parent spanning -400 to 400,
    // anchors 0.25 and 0.75 lie at -200 and 200; pivot 0.5 gives 0, and an anchored x of 10 places
    // the object at 10.
    return lo + (hi - lo) * m_pivot + m_anchoredPosition;
}

void RectTransform::AdoptOutsideMove() {
    const Vector2 local(localPosition());
    if (local != m_placed) {
        m_anchoredPosition += local - m_placed;
        m_placed = local;
    }
}

void RectTransform::Refresh() {
    // Every setter places through here: its children and the canvas's layout may follow.
    NoteWatchedChange();
    // Must come before the position is computed, or writing it below would undo the outside move.
    AdoptOutsideMove();
    const Vector2 p = PivotInParent();
    // A non-finite result leaves the last local position and m_placed as they were.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    SetLocalPosition(Vector3(p, localPosition().z));
    m_placed = p;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    AdoptOutsideMove();
    const Rect pr = parentRect();
    // Solves the size formula of rect() for the delta: size 300 in a parent of 400 with anchors 0
    // to 0.5 needs 300 - 200 = 100.
    m_sizeDelta[axis] = size - pr.size()[axis] * (m_anchorMax[axis] - m_anchorMin[axis]);
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    AdoptOutsideMove();
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool end = edge == Edge::Top || edge == Edge::Right;
    m_anchorMin[axis] = m_anchorMax[axis] = end ? 1.0f : 0.0f;
    m_sizeDelta[axis] = size;
    // Measures from the edge to the pivot, negative from the top or right. Right edge, inset 10,
    // size 100 and pivot 0.5 give -10 - 50 = -60, so the rect's right side ends 10 inside the
    // parent.
    m_anchoredPosition[axis] = end ? -inset - size * (1 - m_pivot[axis]) : inset + size * m_pivot[axis];
    Refresh();
}

void RectTransform::Stretch() {
    // Adopted before the position is zeroed; left to Refresh, a pending move would be added to the
    // zero and shift the rect.
    AdoptOutsideMove();
    m_anchorMin = {0, 0};
    m_anchorMax = {1, 1};
    m_sizeDelta = {0, 0};
    m_anchoredPosition = {0, 0};
    Refresh();
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    const Matrix4x4 m = localToWorldMatrix();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    return {at(r.xMin(), r.yMin()), at(r.xMin(), r.yMax()), at(r.xMax(), r.yMax()), at(r.xMax(), r.yMin())};
}

Rect RectTransform::ScreenRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // All four corners count, since rotation can make any of them the outermost.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenToLocal(const Vector2& screen) const {
    // UI objects lie in planes facing the screen: intersect along z through the point.
    const Matrix4x4 inv = worldToLocalMatrix();
    const Vector4 a = inv * Vector4(screen, 0, 1);
    const Vector4 dir = inv * Vector4(0, 0, 1, 0);
    if (std::fabs(dir.z) < 1e-12f) return Vector2(a);
    // Finds where the ray's local z reaches 0, the rect's plane. When the plane is edge-on the
    // test above returns the unprojected x and y instead.
    const float t = -a.z / dir.z;
    return Vector2(a + dir * t);
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    const Vector2 p = ScreenToLocal(screen);
    return rect().Contains(p);
}

void RectTransform::Reflect(FieldVisitor& v) {
    // Visitors that read the fields get the position including outside moves.
    AdoptOutsideMove();
    v.Field("anchorMin", m_anchorMin);
    v.Field("anchorMax", m_anchorMax);
    v.Field("pivot", m_pivot);
    v.Field("anchoredPosition", m_anchoredPosition);
    v.Field("sizeDelta", m_sizeDelta);
    // Values read from data place the object now; they are not an outside move.
    m_placed = Vector2(localPosition());
    Refresh();
}

}  // namespace engine::ui
