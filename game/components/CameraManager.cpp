/*
 * Collects the level's camera objects once, at construction, by looking them up in the loaded
 * scene. The scene must therefore exist before the object is made. Missing pieces are logged and
 * leave empty references or an empty list, so users of either have to check.
 */
#include "game/components/CameraManager.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "foundation/TransformHelper.h"

namespace Huewave {

CameraManager::CameraManager() {
    if (engine::Camera* cam = engine::Camera::main()) m_rigBrain = cam->GetComponent<engine::CameraBrain>();
    if (!m_rigBrain) engine::Debug::LogError("level's main camera has no camera brain");
    engine::SceneObject* group = engine::SceneObject::Find("Node_CamGroup");
    if (!group) {
        engine::Debug::LogError("level has no object \"Node_CamGroup\": no virtual cameras collected");
        return;
    }
    engine::Transform* t = group->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        engine::Ref<engine::VirtualCamera> cam = child->gameObject()->GetComponent<engine::VirtualCamera>();
        if (!cam) {
            engine::Debug::LogError("level object \"" + BK::TransformHelper::GetPath(child) +
                                    "\" has no virtual camera");
        }
        // An empty reference is stored too, so that an index in m_camGroup stays equal to the
        // child index under the group.
        m_camGroup.push_back(cam);
    }
}

}  // namespace Huewave
