/*
 * Measures the children and stacks them from the top edge down. SizeOf gives one child's sizes and
 * Calc combines them into totals, which serve both the sizes reported to layout and the y pass of
 * SetLayout, so the two agree. On x each child is fitted to the group's width by itself; on y the
 * children share the height. Nothing is cached: each call gathers the children again. The group is
 * known to LayoutState only while enabled.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

HUEWAVE_COMPONENT(VerticalLayoutGroup, "Engine.UI.VerticalLayoutGroup");

// Keeps hierarchy order, which is the stacking order. Inactive children, ones without a rect and
// ones that opt out of layout take no room and no spacing.
std::vector<RectTransform*> VerticalLayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        RectTransform* rt = RectOf(t);
        if (rt && t->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(rt))
            out.push_back(rt);
    }
    return out;
}

VerticalLayoutGroup::ChildSize VerticalLayoutGroup::SizeOf(const RectTransform* child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    ChildSize s;
    // An uncontrolled child counts with its present size as both minimum and preferred, so it
    // neither shrinks nor grows in the totals.
    if (!control) {
        s.min = s.preferred = child->sizeDelta()[axis];
    } else {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Force expand gives the child at least one share of the spare room and leaves a larger share
    // as it is.
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

VerticalLayoutGroup::Totals VerticalLayoutGroup::Calc(int axis) const {
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    // Starting from the padding makes an empty group report just its padding.
    Totals t{pad, pad, 0};
    const auto children = Children();
    const bool across = axis == 0;  // x runs across the stack, y along it
    for (const RectTransform* c : children) {
        const ChildSize s = SizeOf(c, axis);
        if (across) {
            // Across the stack the widest child decides.
            t.min = std::max(s.min + pad, t.min);
            t.preferred = std::max(s.preferred + pad, t.preferred);
            t.flexible = std::max(s.flexible, t.flexible);
        } else {
            // Each child adds a spacing and the one too many is taken off below: padding 10,
            // spacing 5 and three children of 20 give 10 + 75 - 5 = 80.
            t.min += s.min + spacing;
            t.preferred += s.preferred + spacing;
            t.flexible += s.flexible;
        }
    }
    // Without children no spacing was added, so taking one off would report less than the padding.
    if (!across && !children.empty()) {
        t.min -= spacing;
        t.preferred -= spacing;
    }
    t.preferred = std::max(t.min, t.preferred);
    return t;
}

float VerticalLayoutGroup::minSize(int axis) const {
    return Calc(axis).min;
}
float VerticalLayoutGroup::preferredSize(int axis) const {
    return Calc(axis).preferred;
}
float VerticalLayoutGroup::flexibleSize(int axis) const {
    return Calc(axis).flexible;
}

// Gives the inset from the left or top edge at which content of the given size begins. An
// alignment of 0 leaves it at the padding. With height 100, padding 10 at each end, content 40 and
// alignment 0.5 it is 10 + (100 - 60) * 0.5 = 30.
float VerticalLayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    const RectTransform* rt = RectOf(transform());
    const float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = rt ? rt->rect().size()[axis] : 0;
    const float alignment =
        axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + (available - required) * alignment;
}

namespace {
// Anchors the child to the group's left (x) or top (y) edge, `pos` in from it.
void Place(RectTransform* c, int axis, float pos, float size) {
    c->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos,
                                     size);
}
}  // namespace

void VerticalLayoutGroup::SetLayout(int axis) {
    const RectTransform* rt = RectOf(transform());
    if (!rt) return;
    const float size = rt->rect().size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const auto children = Children();
    if (axis == 0) {
        const float inner = size - static_cast<float>(padding.horizontal());
        const float alignment = HorizontalAlignment(childAlignment);
        for (RectTransform* c : children) {
            const ChildSize s = SizeOf(c, axis);
            // The min wins over the max when they cross.
            const float hi = s.flexible > 0 ? size : s.preferred;
            // A flexible child may fill the inner width, others stop at their preferred width.
            // Inner 200, minimum 50 and preferred 120 give 120 without flexibility and 200 with
            // it.
            const float required = inner < s.min ? s.min : (inner > hi ? hi : inner);
            const float start = StartOffset(axis, required);
            // An uncontrolled child keeps its own width and is only aligned inside the slot
            // computed for it.
            if (control)
                Place(c, axis, start, required);
            else
                Place(c, axis, start + (required - c->sizeDelta().x) * alignment, c->sizeDelta().x);
        }
        return;
    }
    const Totals t = Calc(axis);
    float pos = static_cast<float>(padding.top);
    float flexibleShare = 0;
    const float surplus = size - t.preferred;
    if (surplus > 0) {
        // Spare height moves the whole stack only when no child can take it; otherwise the
        // flexible children absorb it. StartOffset adds the padding itself, so it is taken off the
        // total first.
        if (t.flexible == 0)
            pos = StartOffset(axis, t.preferred - static_cast<float>(padding.vertical()));
        else
            flexibleShare = surplus / t.flexible;
    }
    // Tells how far the children grow from minimum to preferred: totals of 100 and 200 in a height
    // of 150 give 0.5. Below the minimum it stays 0 and the stack overflows. Equal totals are
    // handled apart to avoid dividing by zero.
    const float minToPreferred =
        t.min != t.preferred ? Mathf::Clamp01((size - t.min) / (t.preferred - t.min)) : 0.0f;
    const float alignment = VerticalAlignment(childAlignment);
    for (RectTransform* c : children) {
        const ChildSize s = SizeOf(c, axis);
        // With a surplus of 60 and a flexible total of 3 a share is 20, so a child with flexible 2
        // gets 40 above its preferred height.
        const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * flexibleShare;
        if (control)
            Place(c, axis, pos, childSize);
        else
            Place(c, axis, pos + (childSize - c->sizeDelta().y) * alignment, c->sizeDelta().y);
        // Moves on by the slot, not by the child's own height, so an uncontrolled child does not
        // shift the ones below it.
        pos += childSize + spacing;
    }
}

void VerticalLayoutGroup::OnEnable() {
    LayoutState::AddDriver(this);
}

void VerticalLayoutGroup::OnDisable() {
    LayoutState::RemoveDriver(this);
}

void VerticalLayoutGroup::Reflect(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine::ui
