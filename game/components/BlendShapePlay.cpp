/*
 * Animates one blend-shape weight by computing it afresh from elapsed game time on each Update, so
 * frame rate does not change the speed. Initial has to find the renderer first, since Set does
 * nothing without it.
 */
#include "game/components/BlendShapePlay.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

HUEWAVE_COMPONENT(Huewave::Component::BlendShapePlay, "Huewave.Component.BlendShapePlay");

namespace Huewave::Component {

void BlendShapePlay::Initial() {
    m_bEnable = false;
    m_skinnedMeshRenderer = GetComponent<engine::SkinnedMeshRenderer>();
    if (!m_skinnedMeshRenderer)
        engine::Debug::LogError("BlendShapePlay on '" + gameObject()->name() + "': no skinned mesh renderer");
}

void BlendShapePlay::Set(int nIndex, float fValue) {
    if (m_skinnedMeshRenderer) m_skinnedMeshRenderer->SetBlendShapeWeight(nIndex, fValue);
}

void BlendShapePlay::Play(int nIndex, float fStart, float fEnd, float fSecond) {
    m_nIndex = nIndex;
    m_fTimeStart = engine::Time::time();
    m_fStart = fStart;
    m_fSecond = fSecond;
    m_value = fEnd - fStart;
    m_bEnable = true;
}

void BlendShapePlay::Update() {
    if (!m_bEnable) return;
    // For a play from 20 to 100 over 2 s, m_value is 80; after 0.5 s t is 0.25 and the weight 40.
    float t = (engine::Time::time() - m_fTimeStart) / m_fSecond;
    if (t <= 1) {
        Set(m_nIndex, m_fStart + t * m_value);
        return;
    }
    // Cleared before the callback, so a listener may start the next Play from inside it without
    // that being switched off again.
    m_bEnable = false;
    Set(m_nIndex, m_fStart + m_value);
    if (m_fnFinish) m_fnFinish();
}

}  // namespace Huewave::Component
