#pragma once
// A narrow stretch of road: while the garment is inside its trigger, the runner's lateral range is
// the stretch's own width (its x scale) around its centre; leaving restores the whole road.
#include "engine/core/Behaviour.h"

namespace Huewave::RoadItemCode {

class RoadItemBlank : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Huewave::RoadItemCode
