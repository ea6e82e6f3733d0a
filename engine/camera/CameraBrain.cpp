/*
 * Asks the live VirtualCamera for its pose in each late update, mixes it with a stored starting
 * pose while a blend runs, and writes the result to this object's transform and Camera. The
 * starting pose, blend clock and blend flag are set together when the live camera changes; later
 * frames only advance the clock.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

void CameraBrain::LateUpdate() {
    VirtualCamera* live = VirtualCamera::Live();
    Transform* self = transform();
    if (!live) {
        // m_hadLive stays set, so a camera that goes live after a gap can blend in rather than
        // cut.
        m_live.Reset();
        m_blending = false;
        return;
    }
    const CameraPose target = live->UpdatePose();
    if (live != m_live.get()) {
        // A change of live camera blends from where this camera stands; the very first one cuts.
        const bool cut = !m_hadLive || m_blendStyle == CameraBlendStyle::Cut || m_defaultBlend <= 0;
        m_live = live;
        m_hadLive = true;
        m_blending = !cut;
        m_blendTime = 0;
        m_from = {self->position(), self->rotation(), m_pose.fieldOfView};
        if (Camera* cam = GetComponent<Camera>(); cam && !cut) m_from.fieldOfView = cam->fieldOfView();
    } else if (m_blending) {
        m_blendTime += Time::deltaTime();
    }
    // Tested before the division below, so a blend length set to 0 in mid-blend ends the blend
    // instead of dividing by zero.
    if (m_blending && m_blendTime >= m_defaultBlend) m_blending = false;
    if (m_blending) {
        float t = std::clamp(static_cast<float>(m_blendTime / m_defaultBlend), 0.0f, 1.0f);
        // Smoothstep: 0.25 becomes about 0.156 and 0.5 stays 0.5, with no speed at either end.
        if (m_blendStyle == CameraBlendStyle::EaseInOut) t = t * t * (3.0f - 2.0f * t);
        m_pose = CameraPose::Lerp(m_from, target, t);
    } else {
        m_pose = target;
    }
    self->SetPosition(m_pose.position);
    self->SetRotation(m_pose.rotation);
    if (Camera* cam = GetComponent<Camera>()) cam->SetFieldOfView(m_pose.fieldOfView);
}

void CameraBrain::Reflect(FieldVisitor& v) {
    v.Field("defaultBlend", m_defaultBlend);
    v.Field("blendStyle", m_blendStyle);
    if (m_defaultBlend < 0) m_defaultBlend = 0;
}

}  // namespace engine

HUEWAVE_COMPONENT(engine::CameraBrain, "Engine.CameraBrain");
