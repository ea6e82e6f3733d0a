/*
 * Moves a content rect under a viewport by drag, glide and spring. Beginning a drag records the
 * pointer and content positions, OnDrag places the content relative to them, and LateUpdate
 * measures the drag's velocity, then uses it after release to glide or spring back.
 * CalculateOffset is the shared edge test: it compares content and view bounds, both in the
 * viewport's own space, and returns the correction that closes a gap. The normalized positions use
 * the same bounds.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

HUEWAVE_COMPONENT(ScrollRect, "Engine.UI.ScrollRect");

namespace {

// How far a drag past the edge shows: less and less of the overshoot, never more than the view.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The sign follows the overshoot. 100 units past the edge of a view of 200 give 1 - 1 / 1.275
    // = 0.216 of the view, so about 43 units show.
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` taking about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from the side it started on; the value then
    // stops there with no velocity left.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectOf(transform());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = viewRect();
    if (!v) return {};
    const Rect r = v->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* v = viewRect();
    const RectTransform* c = content.get();
    if (!v || !c) return {};
    // Starts inside out, so the first corner sets both ends.
    Bounds b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    const Matrix4x4 toView = v->worldToLocalMatrix();
    for (const Vector3& w : c->GetWorldCorners()) {
        const Vector2 p(toView * Vector4(w, 1));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    // Content smaller than the view sits where its pivot puts it.
    const Bounds view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        const float excess = (view.max[a] - view.min[a]) - (b.max[a] - b.min[a]);
        if (excess > 0) {
            // Pads the bounds to the view's size while the edge at the pivot stays put. With a
            // view of 0 to 100, content at 0 to 40 and pivot 1, the excess is 60, the shift 30 and
            // the center -10, giving -60 to 40. CalculateOffset then moves it by 60, which lines
            // the content's top up with the view's.
            const float shift = excess * (c->pivot()[a] - 0.5f);
            const float center = (b.min[a] + b.max[a]) * 0.5f - shift;
            const float half = (view.max[a] - view.min[a]) * 0.5f;
            b.min[a] = center - half;
            b.max[a] = center + half;
        }
    }
    return b;
}

// The correction to add once the content has moved by `delta`, zero on an axis with no gap or with
// scrolling off. With a view of 0 to 100 and content at -30 to 150, a delta of 50 gives 20 to 200,
// so x gets -20.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset(0, 0);
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Bounds view = ViewBounds();
    Bounds b = ContentBounds();
    b.min += delta;
    b.max += delta;
    if (horizontal) {
        if (b.min.x > view.min.x)
            offset.x = view.min.x - b.min.x;
        else if (b.max.x < view.max.x)
            offset.x = view.max.x - b.max.x;
    }
    if (vertical) {
        if (b.max.y < view.max.y)
            offset.y = view.max.y - b.max.y;
        else if (b.min.y > view.min.y)
            offset.y = view.min.y - b.min.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // An axis that does not scroll keeps its position, whatever the drag or glide asked for.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    // Setting an equal position would still count as a change to the rect, so it is skipped.
    if (position != now) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing on the area stops a glide before any drag begins.
    m_velocity = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    if (!v || !content || !isActiveAndEnabled()) return;
    m_pointerStart = v->ScreenToLocal(e.position);
    m_contentStart = content->anchoredPosition();
    // The first velocity sample then measures only what the drag itself moved.
    m_prevPosition = m_contentStart;
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = viewRect();
    if (!m_dragging || !v || !content || !isActiveAndEnabled()) return;
    const Vector2 delta = v->ScreenToLocal(e.position) - m_pointerStart;
    // Worked out from the start of the drag, not from the last event, so rounding and edge
    // corrections do not add up.
    Vector2 position = m_contentStart + delta;
    // The bounds are those of the content where it is now, so the delta is taken from its current
    // position.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        // The offset has put the content back on the edge; this lets part of the overshoot show
        // again. Pulled 100 past the left edge of a view of 200, the offset is -100 and the
        // content ends about 43 past it.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], view.max[a] - view.min[a]);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // The velocity is kept, for LateUpdate to glide on with.
    m_dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    // The velocity sample below divides by dt.
    if (dt <= 0) return;
    const Vector2 offset = CalculateOffset({0, 0});
    if (!m_dragging && (offset != Vector2(0, 0) || m_velocity != Vector2(0, 0))) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = m_velocity[a];
                // The target is the position that closes the gap. The spring starts from the
                // current velocity, so a glide that runs over the edge turns back smoothly.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                m_velocity[a] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the decay independent of the frame rate: at 0.135, a speed of
                // 1000 falls to about 367 after half a second and 135 after a whole one, in
                // however many steps. Speeds under 1 unit per second become 0 so that the glide
                // ends.
                m_velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(m_velocity[a]) < 1) m_velocity[a] = 0;
                position[a] += m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Tests the position about to be set, so a clamped glide stops on the edge in the same
            // frame and loses its speed on that axis.
            const Vector2 clamp = CalculateOffset(position - c->anchoredPosition());
            position += clamp;
            for (int a = 0; a < 2; ++a)
                if (clamp[a] != 0) m_velocity[a] = 0;
        }
        SetContentPosition(position);
    }
    if (m_dragging && inertia) {
        const Vector2 fresh = (c->anchoredPosition() - m_prevPosition) / dt;
        // Blends a part of the new sample in, 20% at a dt of 0.02, so one uneven frame does not
        // decide the speed at release.
        m_velocity += (fresh - m_velocity) * std::min(1.0f, dt * 10);
    }
    m_prevPosition = c->anchoredPosition();
}

void ScrollRect::OnEnable() {
    LayoutState::AddDriver(this);  // its viewport clips
}

void ScrollRect::OnDisable() {
    // Drag events that still arrive are ignored until a new drag begins.
    m_dragging = false;
    m_velocity = {0, 0};
    LayoutState::RemoveDriver(this);
}

float ScrollRect::NormalizedPosition(int axis) const {
    const Bounds view = ViewBounds(), b = ContentBounds();
    const float hidden = (b.max[axis] - b.min[axis]) - (view.max[axis] - view.min[axis]);
    // Nothing is hidden when the content fits, so the position can only be one end or the other,
    // and the division is avoided.
    if (hidden <= 0) return b.min[axis] > view.min[axis] ? 1.0f : 0.0f;
    // With a view of 0 to 100 and content from -50 to 250, 200 units are hidden and 50 of them lie
    // below, which gives 0.25.
    return (view.min[axis] - b.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value)) return;
    const Bounds view = ViewBounds(), b = ContentBounds();
    const float hidden = (b.max[axis] - b.min[axis]) - (view.max[axis] - view.min[axis]);
    // The inverse of NormalizedPosition. The value is not clamped: outside 0 to 1 it places the
    // content past an edge, and LateUpdate brings it back unless movement is unrestricted.
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 pos = c->anchoredPosition();
    pos[axis] += wantedMin - b.min[axis];
    // Sets the content directly, so this also works on an axis whose scrolling is switched off.
    if (pos != c->anchoredPosition()) c->SetAnchoredPosition(pos);
    // A glide in progress would otherwise carry the content away from the position just set.
    m_velocity[axis] = 0;
}

float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedPosition(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedPosition(1, v);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedPosition(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedPosition(0, v);
}

void ScrollRect::Reflect(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
}

}  // namespace engine::ui
