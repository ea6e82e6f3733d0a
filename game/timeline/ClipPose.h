#pragma once
// Helpers the pose and shader clips share: finding the timeline owner's target (with an error that
// names the owner when it is missing) and the linear clip-time factor.
#include <string>

#include "engine/timeline/ClipBehaviour.h"

namespace engine {
class Transform;
}

namespace Huewave::Timeline {

// TimelineData.target of `owner`; null, with an error naming the owner's path and `clipType`, when
// the owner has no TimelineData or its target is not set.
engine::Transform* ClipTarget(engine::SceneObject* owner, const char* clipType);

// Clip local time over its duration, clamped to [0, 1]; a clip of no length counts as finished.
float ClipProgress(const engine::ClipPlayback& playback);

}  // namespace Huewave::Timeline
