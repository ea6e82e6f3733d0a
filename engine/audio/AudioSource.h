#pragma once
// A sound placed on a scene object: a clip (an asset path such as "sounds/Drip.wav") with its volume,
// pitch, pan, loop flag, priority and bus, played when the object wakes (playOnAwake) or by Play,
// which scene data may call (a button, a timeline marker). Stops when disabled or destroyed.
// Authored fields: clip, volume, pitch, pan, loop, playOnAwake, priority, bus (0 effects, 1 music).
#include <memory>

#include "engine/assets/AssetRef.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
public:
    AssetRef<const AudioClip> clip;
    float volume = 1;  // gain, 0..1
    float pitch = 1;   // playback speed factor
    float pan = 0;     // -1 left .. 1 right
    bool loop = false;
    bool playOnAwake = false;
    int priority = 128;  // 0 most important .. 255 least
    AudioBus bus = AudioBus::Effects;

    // Starts `clip` from its beginning; a looping clip already playing is restarted.
    void Play();
    // A one-shot of another clip at this source's settings, beside whatever plays.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& other, float volumeScale = 1);
    void Stop();
    bool isPlaying() const;
    // Changes reach the playing sound at once.
    void SetVolume(float v);
    void SetPan(float p);

    void OnEnable() override;
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    SoundParams Params() const;
    VoiceId m_voice;
};

}  // namespace engine
