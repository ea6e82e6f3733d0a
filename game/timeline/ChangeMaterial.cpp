/*
 * Swaps the material of one renderer for the runner garment's. CreateBehaviour finds the renderer
 * through the owner's TimelineData and keeps it on the asset, so it has to run before the other
 * hooks, which ClipAssetBehaviour forwards here. Playback start then records the shared material,
 * clip entry replaces it, and a stop outside play restores the recorded one.
 */
#include "game/timeline/ChangeMaterial.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timeline/ClipRegistry.h"
#include "foundation/TransformHelper.h"
#include "game/components/Context.h"
#include "game/player/Player.h"
#include "game/timeline/ClipAssetBehaviour.h"
#include "game/timeline/TimelineData.h"

namespace Huewave::Timeline {

std::unique_ptr<engine::ClipBehaviour> ChangeMaterial::CreateBehaviour(engine::ClipPlayback&,
                                                                       engine::SceneObject* owner) {
    TimelineData* data = TimelineData::Of(owner, "ChangeMaterial");
    m_meshRenderer = data ? data->meshRenderer.get() : nullptr;
    // Recorded here as well as at playback start, so a stop that comes without a start still has a
    // material to put back.
    if (engine::Renderer* r = m_meshRenderer.get()) m_matStart = r->sharedMaterial();
    auto behaviour = std::make_unique<ClipAssetBehaviour>();
    behaviour->m_clipAsset = this;
    return behaviour;
}

void ChangeMaterial::OnPlaybackStart(engine::ClipPlayback&) {
    if (engine::Renderer* r = m_meshRenderer.get()) m_matStart = r->sharedMaterial();
}

void ChangeMaterial::OnClipPlay(engine::ClipPlayback&, const engine::FrameInfo&) {
    engine::Renderer* r = m_meshRenderer.get();
    if (!r || !engine::Application::isPlaying()) return;
    const PlayerCode::Player* player = Context::GetInstance()->player.get();
    engine::SkinnedMeshRenderer* garment = player ? player->m_skinnedMeshRenderer.get() : nullptr;
    if (!garment) {
        engine::Debug::LogError("ChangeMaterial: no runner garment to share with '" +
                                BK::TransformHelper::GetPath(r->transform()) + "'; its material stays");
        return;
    }
    // Takes material() and not sharedMaterial(): changes made to the garment's own instance would
    // not show through the shared one.
    r->SetSharedMaterial(garment->material());
}

void ChangeMaterial::OnPlaybackStop(engine::ClipPlayback&) {
    // In the running game the swap outlasts the timeline.
    if (engine::Application::isPlaying()) return;
    if (engine::Renderer* r = m_meshRenderer.get()) r->SetSharedMaterial(m_matStart);
}

}  // namespace Huewave::Timeline

HUEWAVE_CLIP(Huewave::Timeline::ChangeMaterial, "Huewave.Timeline.ChangeMaterial");
