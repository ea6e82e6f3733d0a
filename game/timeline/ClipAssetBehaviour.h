#pragma once
// BEHAVIOUR (runtime) half of the ClipBehaviourAsset pair, the one every ClipBehaviourAsset creates:
// it holds no state and hands playback start, playback stop and clip play, unchanged, to its asset.
// No other hook is passed on.
#include "engine/timeline/ClipBehaviour.h"

namespace Huewave::Timeline {

class ClipBehaviourAsset;

class ClipAssetBehaviour : public engine::ClipBehaviour {
public:
    ClipBehaviourAsset* m_clipAsset = nullptr;  // not owned: the timeline keeps the asset alive

    void Initial(ClipBehaviourAsset* asset) { m_clipAsset = asset; }

    void OnPlaybackStart(engine::ClipPlayback& playback) override;
    void OnPlaybackStop(engine::ClipPlayback& playback) override;
    void OnClipPlay(engine::ClipPlayback& playback, const engine::FrameInfo& info) override;
};

}  // namespace Huewave::Timeline
