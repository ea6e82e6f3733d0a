#include "game/road/RoadItem.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Delegate.h"

namespace Huewave::RoadItemCode {

namespace {
constexpr float kInitialDelay = 0.1f;  // seconds of game time: the level's components register first
}

void RoadItem::Start() {
    Invoke(engine::Delegate<void()>::Bind(this, &RoadItem::Initial), kInitialDelay);
}

void RoadItem::Reflect(engine::FieldVisitor& v) {
    v.Method("Initial", &RoadItem::Initial);
}

}  // namespace Huewave::RoadItemCode
