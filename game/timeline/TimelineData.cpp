/*
 * Holds the lookups that connect a level's authored timeline data with the code using it. Clips
 * call Of with their timeline owner while building behaviours, and GetTimeline hands out a
 * timeline by index. Both answer a miss with a logged error and null, so callers have to test the
 * result.
 */
#include "game/timeline/TimelineData.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "foundation/TransformHelper.h"

namespace Huewave::Timeline {

void TimelineData::Reflect(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("meshRenderer", meshRenderer);
    v.Field("timelineAssets", timelineAssets);
}

std::shared_ptr<const engine::TimelineAsset> TimelineData::GetTimeline(int index) const {
    const int count = static_cast<int>(timelineAssets.size());
    // With three entries, 0 to 2 pass, while -1 and 3 are reported.
    if (index < 0 || index >= count) {
        engine::Debug::LogError("TimelineData on '" + BK::TransformHelper::GetPath(transform()) +
                                "': no timeline " + std::to_string(index) + " (timelineAssets has " +
                                std::to_string(count) + ")");
        return nullptr;
    }
    const engine::AssetRef<const engine::TimelineAsset>& entry = timelineAssets[index];
    // An entry that failed to load keeps its place in the list, so later indices do not shift; it
    // is logged here and returned as null below.
    if (!entry)
        engine::Debug::LogError("TimelineData on '" + BK::TransformHelper::GetPath(transform()) +
                                "': timeline " + std::to_string(index) + " ('" + entry.path() +
                                "') did not load");
    return entry.get();
}

// The reader text only names the caller in the error. A null owner and an owner without the
// component share that error, with "(none)" in place of the path for the former.
TimelineData* TimelineData::Of(engine::SceneObject* owner, const char* reader) {
    TimelineData* data = owner ? owner->GetComponent<TimelineData>() : nullptr;
    if (!data)
        engine::Debug::LogError(
            std::string(reader) + ": the timeline owner '" +
            (owner ? BK::TransformHelper::GetPath(owner->transform()) : std::string("(none)")) +
            "' has no Huewave.Timeline.TimelineData");
    return data;
}

}  // namespace Huewave::Timeline

HUEWAVE_COMPONENT(Huewave::Timeline::TimelineData, "Huewave.Timeline.TimelineData");
