/*
 * Blends a transform from a recorded pose to an authored one in linear clip time. Playback start
 * records the pose both in TimelineData's statics and in this object's fields; the first
 * OnClipPlay renews only the fields, since the target may have moved before the clip is entered.
 * Frames blend from the fields, while a stop outside play restores the statics.
 */
#include "game/timeline/MoveToClipBehaviour.h"

#include "engine/core/Application.h"
#include "engine/math/Mathf.h"
#include "game/timeline/ClipPose.h"
#include "game/timeline/TimelineData.h"

namespace Huewave::Timeline {

void MoveToClipBehaviour::SetData(engine::Transform* target, const engine::Vector3& position,
                                  const engine::Vector3& eulerAngles) {
    m_transform = target;
    m_position = position;
    m_rotation = engine::Mathf::Euler(eulerAngles);
}

void MoveToClipBehaviour::OnPlaybackStart(engine::ClipPlayback&) {
    engine::Transform* target = m_transform.get();
    if (!target) return;
    TimelineData::vec3Start = target->localPosition();
    TimelineData::quatStart = target->rotation();
    m_vec3Start = TimelineData::vec3Start;
    m_quatStart = TimelineData::quatStart;
}

void MoveToClipBehaviour::OnClipPlay(engine::ClipPlayback&, const engine::FrameInfo&) {
    engine::Transform* target = m_transform.get();
    // Later entries do not record again; the flag is cleared only by a stop outside play.
    if (m_bStart || !target) return;
    m_bStart = true;
    m_vec3Start = target->localPosition();
    m_quatStart = target->rotation();
}

void MoveToClipBehaviour::ProcessClipFrame(engine::ClipPlayback& playback, const engine::FrameInfo&,
                                           engine::SceneObject*) {
    engine::Transform* target = m_transform.get();
    if (!target) return;
    const float p = ClipProgress(playback);
    // From x = 2 to x = 6, p = 0.5 gives 2 + 4 * 0.5 = 4. The position is blended in the parent's
    // space, the rotation in world space.
    target->SetLocalPosition(m_vec3Start + (m_position - m_vec3Start) * p);
    target->SetRotation(engine::Mathf::Lerp(m_quatStart, m_rotation, p));
}

void MoveToClipBehaviour::OnPlaybackStop(engine::ClipPlayback&) {
    if (engine::Application::isPlaying()) return;
    if (engine::Transform* target = m_transform.get()) {
        target->SetLocalPosition(TimelineData::vec3Start);
        target->SetRotation(TimelineData::quatStart);
    }
    m_bStart = false;
}

}  // namespace Huewave::Timeline
