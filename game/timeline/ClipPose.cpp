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
    if (!(duration > 0.0)) return 1.0f;
    const float t = static_cast<float>(playback.GetTime() / duration);
    return std::isnan(t) ? 1.0f : engine::Mathf::Clamp01(t);
}

engine::Quaternion LerpRotation(const engine::Quaternion& a, const engine::Quaternion& b, float t) {
    t = engine::Mathf::Clamp01(t);
    const engine::Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
    const engine::Quaternion q = a * (1.0f - t) + target * t;
    const float len = glm::length(q);
    return len > 0.0f ? q / len : engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace Huewave::Timeline
