/*
 * Supplies the base CreateBehaviour, which ignores its arguments and throws std::logic_error, so
 * an override must not call it.
 */
#include "game/timeline/ClipBehaviourAsset.h"

#include <stdexcept>

namespace Huewave::Timeline {

std::unique_ptr<engine::ClipBehaviour> ClipBehaviourAsset::CreateBehaviour(engine::ClipPlayback&,
                                                                           engine::SceneObject*) {
    throw std::logic_error("ClipBehaviourAsset.CreateBehaviour is not implemented by this clip type");
}

}  // namespace Huewave::Timeline
