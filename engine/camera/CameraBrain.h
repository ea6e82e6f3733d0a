#pragma once
// The rig's brain on the main camera: in LateUpdate it moves its object to the live virtual
// camera's pose, blending from where it stood over `defaultBlend` seconds when the live camera
// changes (cuts on the first frame). A render Camera on the same object gets the field of view.
#include "engine/camera/CameraPose.h"
#include "engine/core/Behaviour.h"

namespace engine {

class VirtualCamera;

enum class CameraBlendStyle { Cut, Linear, EaseInOut };

class CameraBrain : public Behaviour {
public:
    float defaultBlend() const { return m_defaultBlend; }  // seconds of game time
    void SetDefaultBlend(float seconds) { m_defaultBlend = seconds < 0 ? 0 : seconds; }
    CameraBlendStyle blendStyle() const { return m_blendStyle; }
    void SetBlendStyle(CameraBlendStyle s) { m_blendStyle = s; }

    VirtualCamera* activeVirtualCamera() const { return m_live.get(); }
    bool IsBlending() const { return m_blending; }
    const CameraPose& pose() const { return m_pose; }

    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    float m_defaultBlend = 2.0f;
    CameraBlendStyle m_blendStyle = CameraBlendStyle::EaseInOut;
    Ref<VirtualCamera> m_live;
    bool m_hadLive = false;
    bool m_blending = false;
    double m_blendTime = 0;  // seconds into the blend (summed in double: whole blends end on their frame)
    CameraPose m_from;
    CameraPose m_pose;
};

}  // namespace engine
