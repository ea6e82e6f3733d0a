/*
 * Writes the authored number into an integer parameter of the runner's animator. The behaviour
 * built here only forwards hooks to this asset, so the work happens in OnPlaybackStart, which
 * looks the animator up afresh through Context and its NodeStore on each start.
 */
#include "game/timeline/AnimatorGirlPlay.h"

#include "engine/animation/Animator.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/timeline/ClipRegistry.h"
#include "game/components/Context.h"
#include "game/components/NodeStore.h"
#include "game/timeline/ClipAssetBehaviour.h"

namespace Huewave::Timeline {

std::unique_ptr<engine::ClipBehaviour> AnimatorGirlPlay::CreateBehaviour(engine::ClipPlayback&,
                                                                         engine::SceneObject*) {
    auto behaviour = std::make_unique<ClipAssetBehaviour>();
    behaviour->m_clipAsset = this;
    return behaviour;
}

void AnimatorGirlPlay::OnPlaybackStart(engine::ClipPlayback&) {
    const Context* context = Context::GetInstance();
    // A null NodeStore and an unset Animator_Girl both end as null here and share the one error
    // below. The Context itself must exist before playback starts.
    engine::Animator* animator = context->NodeStore ? context->NodeStore->Animator_Girl.get() : nullptr;
    if (!animator) {
        engine::Debug::LogError("AnimatorGirlPlay: the level has no 'Animator_Girl'; pose " +
                                std::to_string(m_Pose) + " is not set");
        return;
    }
    animator->SetInteger("Pose", m_Pose);
}

void AnimatorGirlPlay::Reflect(engine::FieldVisitor& v) {
    v.Field("m_Pose", m_Pose);
}

}  // namespace Huewave::Timeline

HUEWAVE_CLIP(Huewave::Timeline::AnimatorGirlPlay, "Huewave.Timeline.AnimatorGirlPlay");
