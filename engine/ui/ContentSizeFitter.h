#pragma once
// Sizes its own rect to what its content reports to layout (min or preferred size) along each axis,
// e.g. a list's content node wrapping its rows. Run by the canvas layout pass before the groups.
#include "engine/core/Behaviour.h"

namespace engine::ui {

class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    // Applies the fit along one axis: 0 x, 1 y.
    void SetLayout(int axis);
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine::ui
