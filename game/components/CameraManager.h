#pragma once
// The level's camera rig, only collected: the virtual cameras under "Node_CamGroup" in child order
// and the rig's brain on the main camera. The camera work itself is done by the timelines.
#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace Huewave {

class Context;

class CameraManager {
public:
    CameraManager();

    std::vector<engine::Ref<engine::VirtualCamera>> m_camGroup;
    engine::Ref<engine::CameraBrain> m_rigBrain;
    int m_nState = 0;
    Context* context = nullptr;  // not set

    void SetAcitve(int /*n*/) {}
};

}  // namespace Huewave
