/*
 * Forwards three playback hooks to the asset in m_clipAsset, which the creating clip sets right
 * after construction; while that pointer is null, each of them does nothing.
 */
#include "game/timeline/ClipAssetBehaviour.h"

#include "game/timeline/ClipBehaviourAsset.h"

namespace Huewave::Timeline {

void ClipAssetBehaviour::OnPlaybackStart(engine::ClipPlayback& playback) {
    if (m_clipAsset) m_clipAsset->OnPlaybackStart(playback);
}

void ClipAssetBehaviour::OnPlaybackStop(engine::ClipPlayback& playback) {
    if (m_clipAsset) m_clipAsset->OnPlaybackStop(playback);
}

void ClipAssetBehaviour::OnClipPlay(engine::ClipPlayback& playback, const engine::FrameInfo& info) {
    if (m_clipAsset) m_clipAsset->OnClipPlay(playback, info);
}

}  // namespace Huewave::Timeline
