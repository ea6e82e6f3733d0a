#pragma once
// The level's object templates (obstacle prefabs). Registers in the Context when it wakes; no run
// logic reads the list yet.
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/assets/TemplateFile.h"
#include "engine/core/Behaviour.h"

namespace Huewave {

class TemplateRes : public engine::Behaviour {
public:
    std::vector<engine::AssetRef<const engine::TemplateFile>> Obstacles;

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave
