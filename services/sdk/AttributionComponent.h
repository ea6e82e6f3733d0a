#pragma once
// The attribution SDK's scene component. Placed in a scene and not set to start manually, it starts
// the SDK itself when it wakes (AttributionSDK then leaves the start to it).
#include "engine/core/Behaviour.h"

namespace sdk {

class AttributionComponent : public engine::Behaviour {
public:
    bool startManually = false;

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace sdk
