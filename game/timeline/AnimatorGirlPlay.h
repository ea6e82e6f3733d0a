#pragma once
// A pose clip: when its timeline's playback starts (and on every resume), wherever the clip lies,
// it sets the runner animator's "Pose" to the authored number.
#include "game/timeline/ClipBehaviourAsset.h"

namespace Huewave::Timeline {

class AnimatorGirlPlay : public ClipBehaviourAsset {
public:
    int m_Pose = 0;

    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback& playback,
                                                           engine::SceneObject* owner) override;
    void OnPlaybackStart(engine::ClipPlayback& playback) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::Timeline
