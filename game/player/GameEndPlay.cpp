/*
 * Shows the end of a run: Win and Lose each choose an effect list and a pose number, and Present
 * applies both. Level data fills these fields and calls the methods by reflected name, while the
 * animator comes from the Context's NodeStore, which must exist by then.
 */
#include "game/player/GameEndPlay.h"

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "game/components/Context.h"
#include "game/components/NodeStore.h"

namespace Huewave::PlayerCode {

void GameEndPlay::Win() {
    Present(arrWinFx, szWinAnimPose);
}

void GameEndPlay::Lose() {
    Present(arrLoseFx, szLoseAnimPose);
}

void GameEndPlay::WinOrLose() {
    if (s_bCount)
        Win();
    else
        Lose();
    // The flag is static, so all instances share one alternation and it carries over into the next
    // level.
    s_bCount = !s_bCount;
}

void GameEndPlay::Present(const std::vector<engine::Ref<engine::SceneObject>>& fx, int pose) {
    // Empty slots in the list are skipped. Effects come before the animator lookup, so they show
    // even when the pose cannot.
    for (const engine::Ref<engine::SceneObject>& o : fx)
        if (o) o->SetActive(true);
    const Context* context = Context::GetInstance();
    engine::Animator* animator = context->NodeStore ? context->NodeStore->Animator_Girl.get() : nullptr;
    if (animator)
        animator->SetInteger("Pose", pose);
    else
        engine::Debug::LogError("GameEndPlay: the level has no 'Animator_Girl'; the end pose is not shown");
}

void GameEndPlay::Reflect(engine::FieldVisitor& v) {
    v.Field("arrWinFx", arrWinFx);
    v.Field("arrLoseFx", arrLoseFx);
    v.Field("szWinAnimPose", szWinAnimPose);
    v.Field("szLoseAnimPose", szLoseAnimPose);
    v.Method("Win", &GameEndPlay::Win);
    v.Method("Lose", &GameEndPlay::Lose);
    v.Method("WinOrLose", &GameEndPlay::WinOrLose);
}

}  // namespace Huewave::PlayerCode

HUEWAVE_COMPONENT(Huewave::PlayerCode::GameEndPlay, "Huewave.PlayerCode.GameEndPlay");
