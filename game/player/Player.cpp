/*
 * Finds the runner's nodes, prepares the garment for physics and moves the runner each frame. The
 * constructor reads the Context's NodeStore and DataConfig, so both must be registered before it
 * runs; missing nodes are logged and stay null. MoveToX and MoveZero only set the target tar_x,
 * while OnUpdate does the moving: forward on the parent node, then sideways on the child, then the
 * clamp.
 */
#include "game/player/Player.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/TransformHelper.h"
#include "game/components/BlendShapePlay.h"
#include "game/components/Context.h"
#include "game/components/DataConfig.h"
#include "game/components/ForwardMotion.h"
#include "game/components/NodeStore.h"
#include "game/components/ShaderValuePlay.h"

namespace Huewave::PlayerCode {

namespace {

// A null parent returns quietly, so in the chain from Node_Player to Node_Fx to Fx_Splash only the
// first broken link is logged.
engine::Transform* Child(engine::Transform* parent, const char* name) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->Find(name);
    if (!child)
        engine::Debug::LogError("Player: '" + BK::TransformHelper::GetPath(parent) + "' has no child '" +
                                name + "'");
    return child;
}

}  // namespace

Player::Player() : context(Context::GetInstance()) {
    engine::SceneObject* nodePlayer = context->NodeStore ? context->NodeStore->Node_Player.get() : nullptr;
    if (nodePlayer) {
        m_Node_Player = nodePlayer->transform();
        m_Node_Move = nodePlayer->transform()->parent();
    } else {
        engine::Debug::LogError("Player: the level has no 'Node_Move/Node_Player'; the runner stands still");
    }
    if (engine::Transform* move = m_Node_Move.get())
        m_skinnedMeshRenderer = move->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    if (m_skinnedMeshRenderer)
        MakeGarmentBody();
    else if (m_Node_Move)
        engine::Debug::LogError("Player: no skinned mesh renderer (the garment) under '" +
                                BK::TransformHelper::GetPath(m_Node_Move.get()) + "'");
    Node_Fx = Child(m_Node_Player.get(), "Node_Fx");
    if (engine::Transform* splash = Child(Node_Fx.get(), "Fx_Splash"))
        m_Px_Splash = splash->gameObject()->GetComponent<engine::ParticleSystem>();
    const DataConfig* config = context->DataConfig.get();
    if (!config) engine::Debug::LogError("Player: the level has no Huewave.DataConfig; using the defaults");
    // Computed once, so a later change to the config does not alter the forward speed, whereas
    // tweenRate is read again every frame.
    m_speedForward = engine::Vector3(0.0f, 0.0f, ForwardMotion::Speed(config));
    m_bEnable = false;
    m_bEnableX = true;
    // Built even without a runner node; OnUpdate returns before using it in that case.
    m_keepOnWall = std::make_unique<KeepOnWall>(m_Node_Player.get());
}

void Player::MakeGarmentBody() {
    engine::SceneObject* garment = m_skinnedMeshRenderer->gameObject();
    garment->AddComponent<Component::BlendShapePlay>()->Initial();
    garment->AddComponent<Component::ShaderValuePlay>()->Initial();
    // The collider starts with the garment's rest mesh; the painter re-bakes it in its pose.
    auto* collider = garment->AddComponent<engine::MeshCollider>();
    collider->SetSharedMesh(m_skinnedMeshRenderer->sharedMesh());
    auto* body = garment->AddComponent<engine::Rigidbody>();
    // The garment is carried by its transform under Node_Move, so gravity and collisions must not
    // move it as well.
    body->SetUseGravity(false);
    body->SetIsKinematic(true);
}

void Player::OnUpdate() {
    engine::Transform* move = m_Node_Move.get();
    engine::Transform* node = m_Node_Player.get();
    if (!m_bEnable || !move || !node) return;
    move->SetPosition(move->position() + m_speedForward * ForwardMotion::Steps(engine::Time::deltaTime()));
    const DataConfig* config = context->DataConfig.get();
    const float tweenRate = config ? config->tweenRate : 0.1f;
    vec3 = node->localPosition();
    // With steering off she holds where a timeline moved her: easing back to the target frozen at the
    // first end trigger would undo the end's centring once its clip is over.
    if (!m_bEnableX && m_bStepped && vec3.x != m_fSteppedX) tar_x = vec3.x;
    // Per frame, not scaled by the frame time.
    vec3.x = vec3.x + (tar_x - vec3.x) * tweenRate;
    // With tweenRate 0.1, x at 0 and tar_x at 2, the first frame gives 0.2 and the next 0.38. The
    // result must be on the node before the clamp, which works on the node's own position.
    node->SetLocalPosition(vec3);
    m_keepOnWall->OnUpdate();
    // Read back after the clamp instead of taken from vec3. Otherwise a clamped x would differ
    // from the remembered one and, with steering off, pass for a timeline's move on the next
    // frame.
    m_fSteppedX = node->localPosition().x;
    m_bStepped = true;
}

// A target offered while either flag is off is dropped, not kept for later. It is stored
// unclamped, as only the node's position is limited.
void Player::MoveToX(float x) {
    if (m_bEnable && m_bEnableX) tar_x = x;
}

void Player::MoveZero() {
    // With the target at the current x the difference is zero, so the easing adds nothing.
    if (engine::Transform* node = m_Node_Player.get()) tar_x = node->localPosition().x;
}

void Player::PlayEffectSink() {
    if (engine::ParticleSystem* fx = m_Px_Splash.get()) fx->Play(true);
}

// Looked up on each call; null without a runner node or an animator on it.
engine::Animator* Player::GetAnimator() const {
    engine::Transform* node = m_Node_Player.get();
    return node ? node->gameObject()->GetComponent<engine::Animator>() : nullptr;
}

// Finds the component that MakeGarmentBody added, or null when the level has no garment.
Component::BlendShapePlay* Player::GetBlendShapePlay() const {
    engine::SkinnedMeshRenderer* r = m_skinnedMeshRenderer.get();
    return r ? r->gameObject()->GetComponent<Component::BlendShapePlay>() : nullptr;
}

Component::ShaderValuePlay* Player::GetShaderValuePlay() const {
    engine::SkinnedMeshRenderer* r = m_skinnedMeshRenderer.get();
    return r ? r->gameObject()->GetComponent<Component::ShaderValuePlay>() : nullptr;
}

}  // namespace Huewave::PlayerCode
