#pragma once
// The runner, built by the level driver for each level: moves Node_Move forward along the road at a
// constant speed per 0.02 s of game time and eases its child Node_Player towards the lateral target
// that steering sets, clamped to the road after the easing. Its constructor makes the garment a
// kinematic body (so triggers on the road see it) and gives it the two value players.
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/MathTypes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/player/AnimType.h"
#include "game/player/KeepOnWall.h"

namespace Huewave {
class Context;
namespace Component {
class BlendShapePlay;
class ShaderValuePlay;
}  // namespace Component
}  // namespace Huewave

namespace Huewave::PlayerCode {

class Player {
public:
    Player();

    Context* context = nullptr;
    bool m_bEnable = false;                            // the runner moves (forward and sideways)
    bool m_bEnableX = true;                            // steering may set the lateral target
    engine::Ref<engine::Transform> m_Node_Move;        // moves forward in world space
    engine::Ref<engine::Transform> m_Node_Player;      // moves sideways in its parent's space
    engine::Vector3 m_speedForward{0.0f, 0.0f, 0.0f};  // world units per 0.02 s; the road runs along +z
    engine::Ref<engine::Animator> m_animator;          // not set
    engine::Vector3 vecTmp{0.0f, 0.0f, 0.0f};          // not used
    std::unique_ptr<KeepOnWall> m_keepOnWall;
    engine::Ref<engine::Transform> Node_Fx;
    engine::Ref<engine::ParticleSystem> m_Px_Splash;
    // The garment: the first skinned mesh renderer under Node_Move (depth-first, the node first).
    engine::Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;
    engine::Ref<engine::Component> m_tweenAnim;  // not set
    engine::Vector3 vec3{0.0f, 0.0f, 0.0f};      // scratch of the per-frame step
    float tar_x = 0.0f;                          // lateral target, Node_Player's parent space

    void DoStart() { m_bEnable = true; }
    // One frame, called by the level driver while its step is on.
    void OnUpdate();
    void SetEnable(bool b) { m_bEnable = b; }
    void SetEnableX(bool b) { m_bEnableX = b; }
    // Takes `x` as the lateral target only while both flags are on.
    void MoveToX(float x);
    // Sideways motion stops where the runner is.
    void MoveZero();
    void AddX(float) {}
    void PlayAnim(AnimType) {}
    void PlayTweenAnim() {}
    // The splash with its child effects (the dye bath).
    void PlayEffectSink();

    engine::Animator* GetAnimator() const;
    Component::BlendShapePlay* GetBlendShapePlay() const;
    Component::ShaderValuePlay* GetShaderValuePlay() const;
    engine::SkinnedMeshRenderer* GetSkinnedMeshRenderer() const { return m_skinnedMeshRenderer.get(); }
    KeepOnWall* GetKeepOnWall() const { return m_keepOnWall.get(); }

private:
    void MakeGarmentBody();
    // Node_Player's local x as the last step left it, to see when something else (a timeline's move
    // clip at the end) has moved her since.
    float m_fSteppedX = 0.0f;
    bool m_bStepped = false;
};

}  // namespace Huewave::PlayerCode
