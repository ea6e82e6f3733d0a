/*
 * Turns the authored fields into SoundParams and keeps the id of the last sound Play started,
 * through which Stop, isPlaying and the live setters reach it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/audio/Audio.h"

HUEWAVE_COMPONENT(engine::AudioSource, "Engine.AudioSource");

namespace engine {

void AudioSource::Reflect(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("pan", pan);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("priority", priority);
    v.Field("bus", bus);
    v.Method("Play", &AudioSource::Play);
    v.Method("Stop", &AudioSource::Stop);
}

SoundParams AudioSource::Params() const {
    SoundParams p;
    p.volume = volume;
    p.pitch = pitch;
    p.pan = pan;
    p.loop = loop;
    p.priority = priority;
    p.bus = bus;
    return p;
}

void AudioSource::Play() {
    // The old sound is stopped first, because its id is about to be overwritten.
    Audio::Stop(m_voice);
    m_voice = Audio::Play(clip.get(), Params());
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& other, float volumeScale) {
    SoundParams p = Params();
    // The id of a one-shot is not kept, so this source could never stop a looping one; disabling
    // the source does not stop it either.
    p.loop = false;
    p.volume *= volumeScale;
    Audio::Play(other, p);
}

void AudioSource::Stop() {
    Audio::Stop(m_voice);
    m_voice = {};
}

bool AudioSource::isPlaying() const {
    return Audio::IsPlaying(m_voice);
}

// The field is stored even without a mixer, so the next Play uses it.
void AudioSource::SetVolume(float v) {
    volume = v;
    if (AudioMixer* m = Audio::mixer()) m->SetVolume(m_voice, v);
}

void AudioSource::SetPan(float p) {
    pan = p;
    if (AudioMixer* m = Audio::mixer()) m->SetPan(m_voice, p);
}

void AudioSource::OnEnable() {
    // The check keeps a sound that is already playing from restarting.
    if (playOnAwake && !isPlaying()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
