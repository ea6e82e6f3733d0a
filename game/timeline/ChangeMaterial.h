#pragma once
// A material clip: when playback enters it in the running game, the owner's display renderer
// (TimelineData.meshRenderer) draws with the runner garment's own material object, so paint on the
// garment shows on both. Outside play, stopping the timeline puts the renderer's material back.
#include <memory>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/timeline/ClipBehaviourAsset.h"

namespace Huewave::Timeline {

class ChangeMaterial : public ClipBehaviourAsset {
public:
    std::shared_ptr<engine::Material> m_matStart;  // the shared material at the last playback start
    engine::Ref<engine::Renderer> m_meshRenderer;  // from the owner's TimelineData.meshRenderer

    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback& playback,
                                                           engine::SceneObject* owner) override;
    void OnPlaybackStart(engine::ClipPlayback& playback) override;
    void OnPlaybackStop(engine::ClipPlayback& playback) override;
    void OnClipPlay(engine::ClipPlayback& playback, const engine::FrameInfo& info) override;
};

}  // namespace Huewave::Timeline
