/*
 * Resolves the level's fixed objects in the constructor and logs what is missing instead of
 * stopping, so users of the handles must check them for null.
 */
#include "game/components/NodeStore.h"

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "foundation/TransformHelper.h"

namespace Huewave {

NodeStore::NodeStore() {
    Node_Move = engine::SceneObject::Find("Node_Move");
    if (!Node_Move) {
        engine::Debug::LogError("level has no object \"Node_Move\": the runner cannot move");
    } else if (engine::Transform* child = Node_Move->transform()->Find("Node_Player")) {
        Node_Player = child->gameObject();
    } else {
        engine::Debug::LogError("level object \"" + BK::TransformHelper::GetPath(Node_Move->transform()) +
                                "\" has no child \"Node_Player\": the runner cannot steer");
    }
    engine::SceneObject* girl = engine::SceneObject::Find("Animator_Girl");
    if (girl) Animator_Girl = girl->GetComponent<engine::Animator>();
    // One test covers both a missing object and an object without an animator; the message tells
    // the two apart.
    if (!Animator_Girl) {
        engine::Debug::LogError(
            girl ? "level object \"" + BK::TransformHelper::GetPath(girl->transform()) +
                       "\" has no animator: the runner's poses do not change"
                 : std::string("level has no object \"Animator_Girl\": the runner's poses do not change"));
    }
}

}  // namespace Huewave
