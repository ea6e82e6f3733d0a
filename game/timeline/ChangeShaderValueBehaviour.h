#pragma once
// The runtime side of ChangeShaderValue: reads the property at playback start, blends it over the
// clip and leaves it at the end value when playback stops in the running game.
#include <string>

#include "engine/core/Object.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timeline/ClipBehaviour.h"

namespace engine {
class Material;
class Transform;
}  // namespace engine

namespace Huewave::Timeline {

class ChangeShaderValueBehaviour : public engine::ClipBehaviour {
public:
    std::string m_szPropName;
    float m_startValue = 0.0f;  // the property at playback start
    float m_endValue = 0.0f;
    float m_curValue = 0.0f;  // the value last written
    // The first skinned mesh renderer on the target or below it (active objects, depth-first).
    engine::Ref<engine::SkinnedMeshRenderer> m_skinnedMeshRenderer;

    void SetData(engine::Transform* target, const std::string& propName, float value);

    void OnPlaybackStart(engine::ClipPlayback& playback) override;
    void OnPlaybackStop(engine::ClipPlayback& playback) override;
    void ProcessClipFrame(engine::ClipPlayback& playback, const engine::FrameInfo& info,
                          engine::SceneObject* playerData) override;

private:
    // The renderer's own material when there is a name and it has that property; else null.
    engine::Material* TargetMaterial();
};

}  // namespace Huewave::Timeline
