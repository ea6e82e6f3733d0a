#pragma once
// Base of the road items that paint (droppers, print stations): 0.1 s after the item starts, once the
// level's driver and tunables have registered, it runs its Initial set-up; until then it is idle.
#include "engine/core/Behaviour.h"

namespace Huewave::RoadItemCode {

class RoadItem : public engine::Behaviour {
public:
    bool m_bInit = false;  // Initial has run

    virtual void Initial() = 0;

    void Start() override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::RoadItemCode
