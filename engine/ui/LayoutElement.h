#pragma once
// Layout sizes an object reports to layout groups and size fitters (canvas units; -1 = no opinion),
// and the LayoutElement component that overrides them from data. Text, images and layout groups
// report their own; LayoutUtility combines what an object's components report.
#include "engine/core/Behaviour.h"

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minSize(int /*axis*/) const { return -1; }
    virtual float preferredSize(int /*axis*/) const { return -1; }
    virtual float flexibleSize(int /*axis*/) const { return -1; }
    // Among the reports of one object, the highest priority with a value wins.
    virtual int layoutPriority() const { return 0; }
};

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;  // layout groups leave this child alone
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return 1; }

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;
};

class RectTransform;

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    // At least the min size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // True when a LayoutElement of the object asks groups to skip it.
    static bool IgnoresLayout(const RectTransform* rect);
};

}  // namespace engine::ui
