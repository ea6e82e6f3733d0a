#pragma once
// The level's object templates (obstacle prefabs by asset path). Registers in the Context when it
// wakes; no run logic reads the list yet.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Huewave {

class TemplateRes : public engine::Behaviour {
public:
    std::vector<std::string> Obstacles;  // template asset paths ("prefabs/NAME.prefab.json")

    void Awake() override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave
