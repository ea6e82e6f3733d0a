#pragma once
// The runtime side of GameClipAsset: records the target's pose at a fresh playback start, puts it on
// the clip's point and flies it back over the clip. The timeline player's pause notification marks
// the next playback start as a resume, which then neither records nor jumps.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/timeline/ClipBehaviour.h"
#include "engine/timeline/TimelinePlayer.h"

namespace Huewave::Timeline {

class GameClipBehaviour : public engine::ClipBehaviour {
public:
    ~GameClipBehaviour() override;

    engine::Ref<engine::TimelinePlayer> director;           // the player of this playback; not owned
    engine::Vector3 m_position1{0.0f, 0.0f, 0.0f};          // start point, local position
    engine::Quaternion m_rotation{1.0f, 0.0f, 0.0f, 0.0f};  // start rotation, world
    engine::Ref<engine::Transform> m_transform;             // the target
    bool m_bPause = false;  // a pause notification came since the last playback start

    void SetData(engine::Transform* target, const engine::Vector3& position,
                 const engine::Vector3& eulerAngles);
    void OnPause(engine::TimelinePlayer& player);

    void OnPlaybackStart(engine::ClipPlayback& playback) override;
    void OnPlaybackStop(engine::ClipPlayback& playback) override;
    void OnBehaviourCreate(engine::ClipPlayback& playback) override;
    void ProcessClipFrame(engine::ClipPlayback& playback, const engine::FrameInfo& info,
                          engine::SceneObject* playerData) override;

private:
    void Unsubscribe();
};

}  // namespace Huewave::Timeline
