#pragma once
// ASSET (authored) half of the move clip, whose behaviour is MoveToClipBehaviour: over its duration
// it moves and turns the owner's target from wherever it is when playback first enters the clip to an
// authored local point and world angle, linearly in clip time.
#include "engine/math/MathTypes.h"
#include "engine/timeline/ClipAsset.h"

namespace Huewave::Timeline {

class ClipMoveTo : public engine::ClipAsset {
public:
    engine::Vector3 point{0.0f, 0.0f, 0.0f};  // local position (the target's parent space) to reach
    engine::Vector3 angle{0.0f, 0.0f, 0.0f};  // Euler degrees (z, then x, then y) of the world rotation

    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback& playback,
                                                           engine::SceneObject* owner) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::Timeline
