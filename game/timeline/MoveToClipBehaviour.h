#pragma once
// BEHAVIOUR (runtime) half of the move clip ClipMoveTo: records the target's pose at the first entry
// into the clip and blends it to the clip's end pose. Playback start also stores the pose shared with
// the game clip.
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/timeline/ClipBehaviour.h"

namespace Huewave::Timeline {

class MoveToClipBehaviour : public engine::ClipBehaviour {
public:
    engine::Vector3 m_position{0.0f, 0.0f, 0.0f};            // end position, local
    engine::Quaternion m_rotation{1.0f, 0.0f, 0.0f, 0.0f};   // end rotation, world
    engine::Ref<engine::Transform> m_transform;              // the target
    bool m_bStart = false;                                   // the start pose of the move is recorded
    engine::Vector3 m_vec3Start{0.0f, 0.0f, 0.0f};           // start position, local
    engine::Quaternion m_quatStart{1.0f, 0.0f, 0.0f, 0.0f};  // start rotation, world

    void SetData(engine::Transform* target, const engine::Vector3& position,
                 const engine::Vector3& eulerAngles);

    void OnPlaybackStart(engine::ClipPlayback& playback) override;
    void OnPlaybackStop(engine::ClipPlayback& playback) override;
    void OnClipPlay(engine::ClipPlayback& playback, const engine::FrameInfo& info) override;
    void ProcessClipFrame(engine::ClipPlayback& playback, const engine::FrameInfo& info,
                          engine::SceneObject* playerData) override;
};

}  // namespace Huewave::Timeline
