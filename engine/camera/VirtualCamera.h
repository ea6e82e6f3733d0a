#pragma once
// A camera position the rig may take: its own pose, or one that follows a target (with an offset)
// and looks at another. Among enabled virtual cameras on active objects the one with the highest
// priority is live (ties: the one switched on last); the CameraBrain on the main camera follows it.
// Level timelines switch virtual cameras with activation tracks.
#include <cstdint>
#include <vector>

#include "engine/camera/CameraPose.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Transform;

class VirtualCamera : public Behaviour {
public:
    int priority() const { return m_priority; }
    void SetPriority(int p) { m_priority = p; }
    Transform* follow() const { return m_follow.get(); }
    void SetFollow(Transform* t) { m_follow = t; }
    Transform* lookAt() const { return m_lookAt.get(); }
    void SetLookAt(Transform* t) { m_lookAt = t; }
    // From the follow target to the camera, world units; in the target's own axes when
    // offsetInTargetSpace is set.
    const Vector3& followOffset() const { return m_followOffset; }
    void SetFollowOffset(const Vector3& o) { m_followOffset = o; }
    bool offsetInTargetSpace() const { return m_offsetInTargetSpace; }
    void SetOffsetInTargetSpace(bool on) { m_offsetInTargetSpace = on; }
    float fieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float deg) { m_fieldOfView = deg; }

    // Moves this object to the pose it asks for now (following and aiming) and returns that pose.
    CameraPose UpdatePose();

    // The live virtual camera, or null when none is enabled.
    static VirtualCamera* Live();
    static const std::vector<VirtualCamera*>& Enabled();

    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_priority = 10;
    Ref<Transform> m_follow;
    Ref<Transform> m_lookAt;
    Vector3 m_followOffset{0, 0, -10};
    bool m_offsetInTargetSpace = false;
    float m_fieldOfView = 60.0f;
    std::uint64_t m_enabledOrder = 0;
};

}  // namespace engine
