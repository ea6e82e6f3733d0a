#pragma once
// ASSET (authored) half of the pair whose behaviour is ClipAssetBehaviour: a clip asset that keeps its
// hook logic in itself, since that behaviour passes playback start, playback stop and clip play back
// to it, so the runtime state of such clips lives on the asset, one set per clip of the timeline.
#include <memory>

#include "engine/timeline/ClipAsset.h"

namespace Huewave::Timeline {

class ClipBehaviourAsset : public engine::ClipAsset {
public:
    // Every concrete clip overrides it; this one throws, so a clip that forgets fails at the build.
    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback& playback,
                                                           engine::SceneObject* owner) override;
    virtual void OnClipPause(engine::ClipPlayback&, const engine::FrameInfo&) {}
    virtual void OnClipPlay(engine::ClipPlayback&, const engine::FrameInfo&) {}
    virtual void OnPlaybackStart(engine::ClipPlayback&) {}
    virtual void OnPlaybackStop(engine::ClipPlayback&) {}
    virtual void OnBehaviourCreate(engine::ClipPlayback&) {}
    virtual void OnBehaviourDestroy(engine::ClipPlayback&) {}
    virtual void PrepareClipData(engine::ClipPlayback&, const engine::FrameInfo&) {}
    virtual void PrepareClipFrame(engine::ClipPlayback&, const engine::FrameInfo&) {}
    virtual void ProcessClipFrame(engine::ClipPlayback&, const engine::FrameInfo&,
                                  engine::SceneObject* /*playerData*/) {}
};

}  // namespace Huewave::Timeline
