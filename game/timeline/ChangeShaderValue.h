#pragma once
// The shader clip: over its duration it moves one float property of the target's skinned mesh
// material (the renderer's own instance) from its value at playback start to an authored value.
#include <string>

#include "engine/timeline/ClipAsset.h"

namespace Huewave::Timeline {

class ChangeShaderValue : public engine::ClipAsset {
public:
    std::string valueName;  // a float property of the material
    float value = 0.0f;     // reached at the clip's end

    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback& playback,
                                                           engine::SceneObject* owner) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::Timeline
