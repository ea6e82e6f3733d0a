#pragma once
// The software mixer under the audio layer: a fixed set of voices (the voice limit) playing clips
// one-shot or looping with volume, pitch and pan, on two buses (effects and music) that can be turned
// down or muted. A full mixer gives a new sound the voice of a less important one, or refuses it.
// Mixing and playing allocate nothing once the mixer is made. Audio (the frame's mix) owns one.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class AudioBus : uint8_t { Effects = 0, Music = 1 };
inline constexpr int kAudioBusCount = 2;

struct SoundParams {
    float volume = 1;  // gain, 0..1 (more is allowed and louder)
    float pitch = 1;   // playback speed factor, clamped to 1/8..8
    float pan = 0;     // -1 left .. 0 centre .. 1 right
    bool loop = false;
    int priority = 128;  // 0 most important .. 255 least
    AudioBus bus = AudioBus::Effects;
};

// A playing sound; a handle whose sound has ended (or whose voice was taken) refers to nothing.
struct VoiceId {
    uint32_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

struct MixStats {
    float peak = 0;       // largest sample magnitude of the mix before the limiter (1 = full scale)
    int64_t overs = 0;    // samples beyond full scale that the limiter bent back
    int64_t frames = 0;   // frames mixed
    int64_t started = 0;  // sounds given a voice
    int64_t stolen = 0;   // sounds cut to make room for a more important one
    int64_t refused = 0;  // sounds not played: every voice held a more important one
};

class AudioMixer {
public:
    static constexpr int kChannels = 2;          // the output is interleaved stereo
    static constexpr int kMaxVoices = 255;       // voices a mixer can be made with
    static constexpr float kLimiterKnee = 0.8f;  // where the limiter starts bending, of full scale

    AudioMixer(int sampleRate, int voiceLimit);

    int sampleRate() const { return m_rate; }  // frames per second
    int voiceLimit() const { return static_cast<int>(m_voices.size()); }
    int activeVoices() const;

    // Starts `clip`; an empty id when the clip is empty or the mixer refused it (see SoundParams::priority).
    VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const SoundParams& params);
    // Ends the sound with a fade of at most one mixed block.
    void Stop(VoiceId id);
    void StopAll();
    bool IsPlaying(VoiceId id) const;
    void SetVolume(VoiceId id, float volume);
    void SetPan(VoiceId id, float pan);
    void SetPitch(VoiceId id, float pitch);

    // Changes ramp over the next mixed block, so a turned-down bus does not click.
    void SetBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return m_busVolume[int(bus)]; }
    void SetBusMuted(AudioBus bus, bool muted);
    bool busMuted(AudioBus bus) const { return m_busMuted[int(bus)]; }
    void SetMasterVolume(float volume) { m_master = volume; }

    // Mixes the next `frames` frames into `out` (interleaved stereo floats, overwritten), advancing
    // every voice; no limiter.
    void Mix(float* out, int frames);
    // Mix, then the limiter (samples past kLimiterKnee are bent so the mix never reaches full scale),
    // as 16-bit PCM.
    void MixPcm16(int16_t* out, int frames);

    const MixStats& stats() const { return m_stats; }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        const float* data = nullptr;
        uint64_t end = 0;   // clip frames, 32.32 fixed point
        uint64_t pos = 0;   // playing position in clip frames, 32.32 fixed point
        uint64_t step = 0;  // clip frames per output frame, 32.32 fixed point
        int channels = 1;
        float volume = 1;
        float pan = 0;
        float pitch = 1;
        float gainL = 0, gainR = 0;  // gains reached at the end of the last block
        int priority = 128;
        AudioBus bus = AudioBus::Effects;
        bool loop = false;
        bool active = false;
        bool stopping = false;
        uint32_t generation = 0;
        uint64_t serial = 0;  // start order, for taking the oldest of equals
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    int PickVoice(int priority);
    void TargetGains(const Voice& v, float& left, float& right) const;
    void UpdateStep(Voice& v) const;
    void MixVoice(Voice& v, float* out, int frames);
    void Release(Voice& v);

    int m_rate;
    std::vector<Voice> m_voices;
    std::vector<float> m_block;  // float mix of one chunk of MixPcm16
    float m_busVolume[kAudioBusCount] = {1, 1};
    bool m_busMuted[kAudioBusCount] = {false, false};
    float m_master = 1;
    uint64_t m_serial = 0;
    MixStats m_stats;
};

}  // namespace engine
