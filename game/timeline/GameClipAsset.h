#pragma once
// The level timelines' fly-in clip: when its timeline starts, the owner's target jumps to an authored
// local point and, over the clip, flies back to the pose it had, turning from an authored angle to its
// own rotation. It rides through a pause of the timeline player without jumping again.
#include "engine/math/MathTypes.h"
#include "engine/timeline/ClipAsset.h"

namespace Huewave::Timeline {

class GameClipAsset : public engine::ClipAsset {
public:
    engine::Vector3 point{0.0f, 0.0f, 0.0f};  // local position (the target's parent space) to start at
    engine::Vector3 angle{0.0f, 0.0f, 0.0f};  // Euler degrees (z, then x, then y) of the start rotation

    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback& playback,
                                                           engine::SceneObject* owner) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::Timeline
