#pragma once
// Carries any value and an id on a scene object for whoever attached it (list rows, pooled copies);
// the value is dropped when the object is destroyed.
#include <any>

#include "engine/core/Behaviour.h"

namespace MoxUtils::Component {

class DataComponent : public engine::Behaviour {
public:
    std::any data;
    int id = 0;

    void OnDestroy() override { data.reset(); }
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace MoxUtils::Component
