#pragma once
// A timeline clip that plays a sound when playback enters it (the runner's fly-in, a camera move):
// a one-shot once per playback, or, with `loop`, a sound held for as long as the clip lasts.
// Authored fields: clip (an asset path such as "sounds/Whoosh.wav"), volume, pitch, pan, loop.
#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/timeline/ClipAsset.h"

namespace Huewave::Timeline {

class PlaySound : public engine::ClipAsset {
public:
    engine::AssetRef<const engine::AudioClip> clip;
    float volume = 1;  // gain, 0..1
    float pitch = 1;   // playback speed factor
    float pan = 0;     // -1 left .. 1 right
    bool loop = false;

    std::unique_ptr<engine::ClipBehaviour> CreateBehaviour(engine::ClipPlayback& playback,
                                                           engine::SceneObject* owner) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace Huewave::Timeline
