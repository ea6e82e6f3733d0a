#pragma once
// Authored lists of named node poses (a transform and a position each); level data only, with no
// reader in the run logic.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"

namespace Huewave {

class NodePoser : public engine::Behaviour {
public:
    struct Item {
        engine::Ref<engine::Transform> node;
        engine::Vector3 pos{0.0f, 0.0f, 0.0f};
        void Reflect(engine::FieldVisitor& v);
    };
    struct Items {
        std::string name;
        std::vector<Item> item;
        void Reflect(engine::FieldVisitor& v);
    };

    std::vector<Items> positions;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave
