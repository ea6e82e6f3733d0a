/*
 * Flies a transform from an authored pose back to the one it had. SetData comes first;
 * OnBehaviourCreate then listens for the player's pause, OnPlaybackStart saves the pose, and
 * ProcessClipFrame blends towards it. The saved pose sits in TimelineData's statics, shared with
 * the move clips, so another clip's playback start can overwrite it.
 */
#include "game/timeline/GameClipBehaviour.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "game/timeline/ClipPose.h"
#include "game/timeline/TimelineData.h"

namespace Huewave::Timeline {

GameClipBehaviour::~GameClipBehaviour() {
    // A playback torn down before it started never reaches OnPlaybackStop; the player must not keep
    // a handler into a freed behaviour.
    Unsubscribe();
}

void GameClipBehaviour::SetData(engine::Transform* target, const engine::Vector3& position,
                                const engine::Vector3& eulerAngles) {
    m_transform = target;
    m_position1 = position;
    m_rotation = engine::Mathf::Euler(eulerAngles);
}

void GameClipBehaviour::OnBehaviourCreate(engine::ClipPlayback& playback) {
    director = playback.GetPlayer();
    if (engine::TimelinePlayer* player = director.get())
        player->paused.Add(
            engine::Delegate<void(engine::TimelinePlayer&)>::Bind(this, &GameClipBehaviour::OnPause));
    m_bPause = false;
}

void GameClipBehaviour::OnPause(engine::TimelinePlayer&) {
    engine::Debug::Log("OnPause");
    m_bPause = true;
}

void GameClipBehaviour::OnPlaybackStart(engine::ClipPlayback&) {
    engine::TimelinePlayer* player = director.get();
    engine::Debug::Log(std::string("GameClipBehaviour.OnPlaybackStart: ") +
                       (player ? engine::ToString(player->state()) : "no player"));
    engine::Transform* target = m_transform.get();
    // On a resume the target may be in mid-flight; saving its pose now would make that point the
    // destination.
    if (!m_bPause && target) {
        TimelineData::vec3Start = target->localPosition();
        TimelineData::quatStart = target->rotation();
        // Only the position jumps here; the start rotation is first applied by ProcessClipFrame.
        target->SetLocalPosition(m_position1);
    }
    m_bPause = false;
}

void GameClipBehaviour::ProcessClipFrame(engine::ClipPlayback& playback, const engine::FrameInfo&,
                                         engine::SceneObject*) {
    engine::Transform* target = m_transform.get();
    if (!target) return;
    const float p = ClipProgress(playback);
    // At p = 0 this is the authored point, at p = 1 the saved one. From x = 10 to a saved x = 2, p
    // = 0.25 gives 10 + (2 - 10) * 0.25 = 8.
    target->SetLocalPosition(m_position1 + (TimelineData::vec3Start - m_position1) * p);
    target->SetRotation(engine::Mathf::Lerp(m_rotation, TimelineData::quatStart, p));
}

void GameClipBehaviour::OnPlaybackStop(engine::ClipPlayback&) {
    engine::Debug::Log("GameClipBehaviour.OnPlaybackStop");
    // In the running game the target stays where the last processed frame put it.
    if (!engine::Application::isPlaying()) {
        if (engine::Transform* target = m_transform.get()) {
            target->SetLocalPosition(TimelineData::vec3Start);
            target->SetRotation(TimelineData::quatStart);
        }
    }
    Unsubscribe();
}

// Runs twice when a stop is followed by destruction, so Remove has to accept a handler that is no
// longer listed. The delegate is bound anew, so it must compare equal to the one OnBehaviourCreate
// added.
void GameClipBehaviour::Unsubscribe() {
    if (engine::TimelinePlayer* player = director.get())
        player->paused.Remove(
            engine::Delegate<void(engine::TimelinePlayer&)>::Bind(this, &GameClipBehaviour::OnPause));
}

}  // namespace Huewave::Timeline
