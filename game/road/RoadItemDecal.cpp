/*
 * Two separate paths reach the painter here. The trigger path stamps, merges and stops the runner
 * in one call, then leaves the restart to DelayRun through a timer. The per-frame path casts the
 * presence ray and clears the decal once the garment is lost. Only the ray depends on Initial,
 * since Update does nothing until m_bInit is set.
 */
#include "game/road/RoadItemDecal.h"

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/GameSounds.h"
#include "game/brush/BrushDraw.h"
#include "game/components/Context.h"
#include "game/player/Player.h"

HUEWAVE_COMPONENT(Huewave::RoadItemCode::RoadItemDecal, "Huewave.RoadItemCode.RoadItemDecal");

namespace Huewave::RoadItemCode {

void RoadItemDecal::Reflect(engine::FieldVisitor& v) {
    RoadItem::Reflect(v);
    v.Field("m_BlockType", m_BlockType);
    v.Field("m_TimePause", m_TimePause);
    v.Field("m_texture", m_texture);
    v.Field("vec2", vec2);
    v.Method("DelayRun", &RoadItemDecal::DelayRun);
}

void RoadItemDecal::Initial() {
    m_bBrushing = false;
    m_nLayerMask = engine::LayerMask::GetMask("Player");
    m_bInit = true;
}

void RoadItemDecal::Update() {
    if (!m_bInit) return;
    // Recomputed each frame, so the ray follows a station that moves or turns: at z 10 facing +z
    // it runs back to z 3.
    m_vec3RayEnd = transform()->position() - kRayLength * transform()->forward();
    if (engine::Physics::Linecast(transform()->position(), m_vec3RayEnd, m_hitInfo, m_nLayerMask)) {
        m_bBrushing = true;
    } else if (m_bBrushing) {
        // Dropping the flag makes the clear run once per departure, not on every frame without a
        // hit.
        m_bBrushing = false;
        if (BrushCode::BrushDraw* painter = Context::GetInstance()->BrushDraw.get()) painter->DecalClear();
    }
}

void RoadItemDecal::OnTriggerEnter(engine::Collider& other) {
    engine::Debug::Log(other.gameObject()->name());
    // With the station's own collider off, a second entry cannot stamp or stop the runner again.
    if (auto* own = gameObject()->GetComponent<engine::Collider>()) own->SetEnabled(false);
    Context* context = Context::GetInstance();
    if (BrushCode::BrushDraw* painter = context->BrushDraw.get()) {
        painter->SetDecalTexture(m_texture.get());
        painter->Decal(vec2);
        painter->DecalConfirm();
    }
    GameSounds::PlayAt(SoundCue::Press, transform()->position());
    GameSounds::PlayAt(SoundCue::Stamp, transform()->position());
    if (transform()->childCount() > 0) {
        if (auto* press = transform()->GetChild(0)->gameObject()->GetComponent<engine::Animator>())
            press->Play("Play");
    }
    Invoke(engine::Delegate<void()>::Bind(this, &RoadItemDecal::DelayRun), m_TimePause);
    if (context->player) context->player->m_bEnable = false;
}

void RoadItemDecal::DelayRun() {
    // Looked up afresh, because the player seen by the trigger may be gone when the timer fires.
    if (PlayerCode::Player* player = Context::GetInstance()->player.get()) player->m_bEnable = true;
}

}  // namespace Huewave::RoadItemCode
