/*
 * Blends one float material property linearly in clip time. SetData looks the renderer up once;
 * the playback hooks then go through TargetMaterial, whose null result turns them into no-ops.
 * OnPlaybackStart has to read the start value before ProcessClipFrame can blend from it.
 */
#include "game/timeline/ChangeShaderValueBehaviour.h"

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "game/timeline/ClipPose.h"

namespace Huewave::Timeline {

void ChangeShaderValueBehaviour::SetData(engine::Transform* target, const std::string& propName,
                                         float value) {
    m_skinnedMeshRenderer =
        target ? target->gameObject()->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
    m_szPropName = propName;
    m_endValue = value;
}

engine::Material* ChangeShaderValueBehaviour::TargetMaterial() {
    engine::SkinnedMeshRenderer* renderer = m_skinnedMeshRenderer.get();
    if (m_szPropName.empty() || !renderer) return nullptr;
    // Checked on the shared material first so that a clip with nothing to change makes no copy.
    const std::shared_ptr<engine::Material> shared = renderer->sharedMaterial();
    if (!shared || !shared->HasProperty(m_szPropName)) return nullptr;
    return renderer->material().get();
}

void ChangeShaderValueBehaviour::OnPlaybackStart(engine::ClipPlayback&) {
    if (engine::Material* m = TargetMaterial()) {
        m_startValue = m->GetFloat(m_szPropName);
        m_curValue = m_startValue;
    }
}

void ChangeShaderValueBehaviour::ProcessClipFrame(engine::ClipPlayback& playback, const engine::FrameInfo&,
                                                  engine::SceneObject*) {
    if (engine::Material* m = TargetMaterial()) {
        // Computed from the recorded start and not from the last written value, so frame rate does
        // not matter: from 0.2 to 1.0, half way through the clip, gives 0.2 + 0.8 * 0.5 = 0.6.
        m_curValue = m_startValue + (m_endValue - m_startValue) * ClipProgress(playback);
        m->SetFloat(m_szPropName, m_curValue);
    }
}

void ChangeShaderValueBehaviour::OnPlaybackStop(engine::ClipPlayback&) {
    // Writing the end value outright means a timeline stopped early still lands on it in the
    // running game; outside play the recorded start value goes back.
    if (engine::Material* m = TargetMaterial())
        m->SetFloat(m_szPropName, engine::Application::isPlaying() ? m_endValue : m_startValue);
}

}  // namespace Huewave::Timeline
