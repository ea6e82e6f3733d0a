/*
 * Keeps a process-wide list of the enabled virtual cameras, picks the live one from it and works
 * out the pose a camera asks for. OnEnable and OnDisable maintain the list, and OnEnable stamps
 * each camera from a growing counter that Live uses to break priority ties. A registered frame
 * system empties the list and restarts the counter.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<VirtualCamera*>& List() {
    static std::vector<VirtualCamera*> list;
    return list;
}
std::uint64_t g_enableCounter = 0;

struct Installer {
    Installer() {
        FrameSystems::Register(FrameOrder::kResetVirtualCameras, "virtual cameras", [] {
            List().clear();
            g_enableCounter = 0;
        });
    }
} s_installer;
}  // namespace

void VirtualCamera::OnEnable() {
    m_enabledOrder = ++g_enableCounter;
    List().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(List(), this);
}

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() {
    return List();
}

VirtualCamera* VirtualCamera::Live() {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : List()) {
        if (!v->IsAlive()) continue;
        // With priorities 10, 20, 20 and stamps 3, 1, 2 the third camera wins: the first loses on
        // priority, the second on its stamp.
        if (!best || v->m_priority > best->m_priority ||
            (v->m_priority == best->m_priority && v->m_enabledOrder > best->m_enabledOrder))
            best = v;
    }
    return best;
}

CameraPose VirtualCamera::UpdatePose() {
    Transform* self = transform();
    // Following comes before aiming because the aim direction is measured from the new position.
    if (Transform* target = m_follow.get()) {
        const Vector3 offset = m_offsetInTargetSpace ? target->rotation() * m_followOffset : m_followOffset;
        self->SetPosition(target->position() + offset);
    }
    if (Transform* aim = m_lookAt.get()) {
        const Vector3 dir = aim->position() - self->position();
        // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it
        // was.
        if (glm::dot(dir, dir) > 1e-12f) self->LookAt(aim->position());
    }
    return {self->position(), self->rotation(), m_fieldOfView};
}

void VirtualCamera::Reflect(FieldVisitor& v) {
    v.Field("priority", m_priority);
    v.Field("follow", m_follow);
    v.Field("lookAt", m_lookAt);
    v.Field("followOffset", m_followOffset);
    v.Field("offsetInTargetSpace", m_offsetInTargetSpace);
    v.Field("fieldOfView", m_fieldOfView);
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::VirtualCamera, "Engine.VirtualCamera");
