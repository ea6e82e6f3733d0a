#pragma once
// Stacks the active children of its object top to bottom with padding and spacing, optionally
// sizing them (control) and sharing out spare room (force expand, flexible sizes). Reports the
// stack's size to layout so a content size fitter can wrap it. Run by the canvas layout pass.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

class RectTransform;

class VerticalLayoutGroup : public Behaviour, public ILayoutElement {
public:
    RectOffset padding;
    float spacing = 0;  // canvas units between children
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    // Places (and, when controlling, sizes) the children along one axis: 0 x, 1 y.
    void SetLayout(int axis);

    float minSize(int axis) const override;
    float preferredSize(int axis) const override;
    float flexibleSize(int axis) const override;

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    struct Totals {
        float min = 0, preferred = 0, flexible = 0;
    };
    struct ChildSize {
        float min = 0, preferred = 0, flexible = 0;
    };
    std::vector<RectTransform*> Children() const;
    ChildSize SizeOf(const RectTransform* child, int axis) const;
    Totals Calc(int axis) const;
    float StartOffset(int axis, float requiredWithoutPadding) const;
};

}  // namespace engine::ui
