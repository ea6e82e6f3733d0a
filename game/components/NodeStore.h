#pragma once
// Handles of a level's fixed scene objects (the forward-moving node, the runner under it and her
// animator), looked up by name once per run when the context is reset.
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

namespace Huewave {

class NodeStore {
public:
    // Looks the three objects up by name; a missing one is logged and stays absent.
    NodeStore();

    engine::Ref<engine::SceneObject> Node_Player;  // child "Node_Player" of Node_Move; moves sideways
    engine::Ref<engine::SceneObject> Node_Move;    // "Node_Move"; moves forward along the road
    engine::Ref<engine::Animator> Animator_Girl;   // on "Animator_Girl"; parameter "Pose"
};

}  // namespace Huewave
