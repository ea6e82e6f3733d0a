/*
 * Answers two questions for the clips: which transform to act on, and how far the clip has run. A
 * failed target lookup is logged and returned as null, so callers must accept null.
 */
#include "game/timeline/ClipPose.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Mathf.h"
#include "foundation/TransformHelper.h"
#include "game/timeline/TimelineData.h"

namespace Huewave::Timeline {

engine::Transform* ClipTarget(engine::SceneObject* owner, const char* clipType) {
    TimelineData* data = TimelineData::Of(owner, clipType);
    if (!data) return nullptr;
    engine::Transform* target = data->target.get();
    if (!target)
        engine::Debug::LogError(
            std::string(clipType) + ": the TimelineData on '" +
            (owner ? BK::TransformHelper::GetPath(owner->transform()) : std::string("(none)")) +
            "' has no target; the clip leaves everything as it is");
    return target;
}

float ClipProgress(const engine::ClipPlayback& playback) {
    const double duration = playback.GetDuration();
    // The negated test also catches a NaN duration, which duration <= 0.0 would let through.
    if (!(duration > 0.0)) return 1.0f;
    const float t = static_cast<float>(playback.GetTime() / duration);
    // In a 2 s clip, 1.5 s gives 0.75 and 2.5 s is clamped to 1.
    return std::isnan(t) ? 1.0f : engine::Mathf::Clamp01(t);
}

}  // namespace Huewave::Timeline
