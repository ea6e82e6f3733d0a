#pragma once
// Clips what its object's children draw, and where they can be hit, to its rect. A scroll area's
// viewport clips the same way without one.
#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectMask2D : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor&) override {}
};

}  // namespace engine::ui
