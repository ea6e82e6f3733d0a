/*
 * Drives a dunk as a small state machine: the trigger records the starting position and sets
 * GoingDown, and Update carries the motion through to Idle. m_vec3 is the working position; the
 * states change its height, CheckMove adds the forward step and writes the whole vector to
 * Node_Move. The player stays disabled from entry until the last step, so the bath alone steers
 * during that time. While the dunk lasts, each Update also washes the paint.
 */
#include "game/road/RoadItemSink.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/TransformHelper.h"
#include "framework/GameSounds.h"
#include "game/brush/BrushDraw.h"
#include "game/brush/BrushRiseList.h"
#include "game/components/Context.h"
#include "game/components/ForwardMotion.h"
#include "game/components/NodeStore.h"
#include "game/player/Player.h"

HUEWAVE_COMPONENT(Huewave::RoadItemCode::RoadItemSink, "Huewave.RoadItemCode.RoadItemSink");

namespace Huewave::RoadItemCode {

namespace {

engine::Transform* NodeMove() {
    const NodeStore* nodes = Context::GetInstance()->NodeStore.get();
    engine::SceneObject* move = nodes ? nodes->Node_Move.get() : nullptr;
    return move ? move->transform() : nullptr;
}

}  // namespace

void RoadItemSink::Reflect(engine::FieldVisitor& v) {
    v.Field("m_fBottom", m_fBottom);
    v.Field("m_fFallSpeed", m_fFallSpeed);
    v.Field("m_fShink", m_fShink);
    v.Method("CheckMove", &RoadItemSink::CheckMove);
}

void RoadItemSink::CheckMove() {
    engine::Transform* move = NodeMove();
    if (!move) return;
    // A step that would pass the end is dropped whole, not shortened: with the end at 50, a
    // position of 49.95 and a step of 0.08, z stays at 49.95. The new height is still written.
    if (move->position().z + fTmp > m_fEndZ) fTmp = 0;
    m_vec3.z += fTmp;
    move->SetPosition(m_vec3);
}

void RoadItemSink::Update() {
    // Runs ahead of the Idle check, so the end and the bottom are known before a state uses them,
    // even if the trigger fires before the first Update.
    if (!m_bInit) {
        m_bInit = true;
        if (engine::Transform* ruler = transform()->Find("Node_Ruler")) {
            m_fEndZ = ruler->position().z;
            m_fBottom = ruler->position().y;
        } else {
            engine::Debug::LogError("dye bath '" + BK::TransformHelper::GetPath(transform()) +
                                    "' has no child \"Node_Ruler\": it ends where it stands, bottom at " +
                                    std::to_string(m_fBottom));
            m_fEndZ = transform()->position().z;
        }
    }
    engine::Transform* move = NodeMove();
    if (m_nState == Idle || !move) return;
    Context* context = Context::GetInstance();
    const float k = ForwardMotion::Steps(engine::Time::deltaTime());
    fTmp = ForwardMotion::Step(context->DataConfig.get(), engine::Time::deltaTime());
    switch (m_nState) {
        case GoingDown:
            m_vec3.y -= m_fFallSpeed * k;
            CheckMove();
            if (m_vec3.y <= m_fBottom) {
                m_nState = AlongBottom;
                // The rise has the same height and speed as the fall, so it is given the same
                // forward distance. Entering at z 10 and touching bottom at z 13 with the end at
                // 40 starts the rise at 37.
                m_fUpZ = m_fEndZ - (m_vec3.z - m_vec3Init.z);
            }
            break;
        case AlongBottom:
            CheckMove();
            if (move->position().z >= m_fUpZ) {
                // The last falling step can overshoot, for example from 4.05 to 3.95 over a bottom
                // of 4, so the height is put right before the rise.
                m_vec3.y = m_fBottom;
                move->SetPosition(m_vec3);
                m_nState = ComingUp;
                GameSounds::PlayAt(SoundCue::SplashOut, m_vec3);
            }
            break;
        case ComingUp:
            m_vec3.y += m_fFallSpeed * k;
            CheckMove();
            if (m_vec3.y >= m_vec3Init.y) {
                if (context->player) context->player->m_bEnable = true;
                // The last rising step can overshoot too; the entry height is restored exactly, so
                // the runner leaves at the level it came in.
                m_vec3.y = m_vec3Init.y;
                move->SetPosition(m_vec3);
                m_nState = Idle;
                // Leaves before the wash below, so the frame that ends the dunk does not fade the
                // paint.
                return;
            }
            break;
        default:
            break;
    }
    if (m_nState != Idle) {
        if (BrushCode::BrushDraw* painter = context->BrushDraw.get()) painter->Sink(m_fShink);
    }
}

void RoadItemSink::OnTriggerEnter(engine::Collider&) {
    if (auto* own = gameObject()->GetComponent<engine::Collider>()) own->SetEnabled(false);
    Context* context = Context::GetInstance();
    if (PlayerCode::Player* player = context->player.get()) {
        player->MoveZero();
        player->m_bEnable = false;
        player->PlayEffectSink();
    }
    GameSounds::PlayAt(SoundCue::SplashIn, transform()->position());
    if (BrushCode::BrushRiseList* rise = context->BrushRiseList.get()) rise->RemoveAll();
    m_nState = GoingDown;
    ++m_nDunks;
    if (engine::Transform* move = NodeMove()) {
        // Update writes m_vec3 back as an absolute position, so it must start from where Node_Move
        // really is or the runner would jump. The second copy keeps the height to return to and
        // the z from which the fall is measured.
        m_vec3 = move->position();
        m_vec3Init = m_vec3;
    }
}

}  // namespace Huewave::RoadItemCode
