#pragma once
// The game's data on a level's timeline owner (the object with the TimelinePlayer): the level's
// timelines by phase (0 intro, 1-3 the end timelines) for the level driver, and the objects the
// game's clip types act on. Every instance field is authored; nothing writes them at run time.
#include <memory>
#include <vector>

#include "engine/assets/AssetRef.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/render/Renderer.h"
#include "engine/timeline/TimelineAsset.h"

namespace Huewave::Timeline {

class TimelineData : public engine::Behaviour {
public:
    // What the game clip and the move clip move; the shader clip looks under it for its renderer.
    engine::Ref<engine::Transform> target;
    // The renderer that ChangeMaterial re-materials.
    engine::Ref<engine::Renderer> meshRenderer;
    // Timeline asset paths, loaded with the level; one that cannot be loaded is absent (the level's
    // load reports it with the file, the object and the entry).
    std::vector<engine::AssetRef<const engine::TimelineAsset>> timelineAssets;

    // The start pose shared by every game and move clip of the process: a local position and a
    // world rotation.
    static inline engine::Vector3 vec3Start{0.0f, 0.0f, 0.0f};
    static inline engine::Quaternion quatStart{1.0f, 0.0f, 0.0f, 0.0f};  // identity (w first)

    // Entry `index` of timelineAssets; null, with an error naming this object, when the level has
    // no such entry or it failed to load.
    std::shared_ptr<const engine::TimelineAsset> GetTimeline(int index) const;

    // The owner's TimelineData; null, with an error naming the owner, when it has none.
    static TimelineData* Of(engine::SceneObject* owner, const char* reader);

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::Timeline
