#pragma once
// Notes for the level editor on a scene object; no behaviour.
#include <string>

#include "engine/core/Behaviour.h"

class ReadMeNote : public engine::Behaviour {
public:
    std::string note1, note2, note3;
    void Reflect(engine::FieldVisitor& v) override;
};
