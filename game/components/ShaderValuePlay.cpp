/*
 * Animates one material property over game time. Initial must run first to find the renderer, Play
 * stores the range and start time, and Update writes the interpolated value each frame until the
 * time is up.
 */
#include "game/components/ShaderValuePlay.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

HUEWAVE_COMPONENT(Huewave::Component::ShaderValuePlay, "Huewave.Component.ShaderValuePlay");

namespace Huewave::Component {

void ShaderValuePlay::Initial() {
    m_bEnable = false;
    m_skinnedMeshRenderer = GetComponent<engine::SkinnedMeshRenderer>();
    if (!m_skinnedMeshRenderer)
        engine::Debug::LogError("ShaderValuePlay on '" + gameObject()->name() +
                                "': no skinned mesh renderer");
}

void ShaderValuePlay::Set(const std::string& szPropName, float fValue) {
    // Without a renderer a play still runs its time and calls the finish callback; only the writes
    // are dropped.
    if (!m_skinnedMeshRenderer) return;
    if (std::shared_ptr<engine::Material> mat = m_skinnedMeshRenderer->material())
        mat->SetFloat(szPropName, fValue);
}

void ShaderValuePlay::Play(const std::string& szPropName, float fStart, float fEnd, float fSecond) {
    m_szPropName = szPropName;
    m_fTimeStart = engine::Time::time();
    m_fStart = fStart;
    m_fSecond = fSecond;
    m_value = fEnd - fStart;
    m_bEnable = true;
}

void ShaderValuePlay::Update() {
    if (!m_bEnable) return;
    // From 1 to 0 over 2 s, m_value is -1; after 0.5 s t is 0.25 and the property becomes 0.75.
    float t = (engine::Time::time() - m_fTimeStart) / m_fSecond;
    if (t <= 1) {
        Set(m_szPropName, m_fStart + t * m_value);
        return;
    }
    // Frames seldom land on t = 1, so the exact end value is written here. The flag is cleared
    // before the callback, so a callback that calls Play again keeps its new play running.
    m_bEnable = false;
    Set(m_szPropName, m_fStart + m_value);
    if (m_fnFinish) m_fnFinish();
}

}  // namespace Huewave::Component
