/*
 * Sums the playing clips into interleaved stereo from a fixed array of voices, each stepping
 * through its clip in 32.32 fixed point. Play claims a voice and hands out an id; later calls find
 * the voice through that id and change its settings, which the next Mix picks up, ramping gains
 * across the block. A stopped voice keeps its slot until that ramp has reached zero, and only then
 * is it freed. MixPcm16 runs Mix in chunks and sends each through the limiter. Nothing here locks,
 * so these calls must not overlap on different threads.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/MixLoops.h"

namespace engine {

namespace {

constexpr uint64_t kOne = uint64_t{1} << 32;  // one frame in 32.32 fixed point
constexpr int kChunkFrames = 1024;            // frames of one float block of MixPcm16
constexpr float kHalfPi = 1.57079632679f;

float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

}  // namespace

// The voice array never changes size afterwards. The limit is at most 255 because an id keeps the
// slot number plus one in its low byte.
AudioMixer::AudioMixer(int sampleRate, int voiceLimit)
    : m_rate(sampleRate > 0 ? sampleRate : 48000),
      m_voices(size_t(std::clamp(voiceLimit, 1, kMaxVoices))),
      m_block(size_t(kChunkFrames * kChannels)) {}

// Voices that are fading out are left out of the count, though they still hold their slots.
int AudioMixer::activeVoices() const {
    int n = 0;
    for (const Voice& v : m_voices)
        n += v.active && !v.stopping ? 1 : 0;
    return n;
}

// An id is the voice's generation shifted left by 8, plus slot + 1: 0x301 means slot 0, generation
// 3. A low byte of zero wraps to a huge index and fails the size test. The generation must match,
// so an id from before the voice was reused finds nothing. A fading voice is still found.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    const uint32_t index = (id.value & 0xFF) - 1;
    if (!id || index >= m_voices.size()) return nullptr;
    Voice& v = m_voices[index];
    return v.active && v.generation == (id.value >> 8) ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

// A free voice; else one fading out; else the least important of the playing ones (the oldest among
// equals) when it is no more important than the new sound; else -1.
int AudioMixer::PickVoice(int priority) {
    int fading = -1, victim = -1;
    for (size_t i = 0; i < m_voices.size(); ++i) {
        const Voice& v = m_voices[i];
        if (!v.active) return static_cast<int>(i);
        if (v.stopping) {
            fading = static_cast<int>(i);
            continue;
        }
        if (victim < 0) {
            victim = static_cast<int>(i);
            continue;
        }
        const Voice& w = m_voices[size_t(victim)];
        // A higher number is less important, and a lower serial started earlier.
        if (v.priority > w.priority || (v.priority == w.priority && v.serial < w.serial))
            victim = static_cast<int>(i);
    }
    // Cutting a fade short is preferred to taking a playing voice, and is not counted as stolen.
    if (fading >= 0) return fading;
    if (victim >= 0 && m_voices[size_t(victim)].priority >= priority) {
        ++m_stats.stolen;
        return victim;
    }
    return -1;
}

// A stopping or muted voice aims for zero instead of being cut, so MixVoice ramps it down. A muted
// voice still advances, and is heard further on when unmuted.
void AudioMixer::TargetGains(const Voice& v, float& left, float& right) const {
    const int bus = static_cast<int>(v.bus);
    const float gain = v.stopping || m_busMuted[bus] ? 0.0f : v.volume * m_busVolume[bus] * m_master;
    // Equal power: the centre plays each side at 1/sqrt(2), a hard pan plays one side at 1.
    const float angle = (Clamp(v.pan, -1, 1) + 1) * 0.5f * kHalfPi;
    left = gain * std::cos(angle);
    right = gain * std::sin(angle);
}

// A 22050 Hz clip in a 44100 Hz mixer at pitch 1 steps half a frame, 2^31. The step is at least 1
// because MixVoice divides by it and needs it to advance.
void AudioMixer::UpdateStep(Voice& v) const {
    const double rate = v.clip ? double(v.clip->sampleRate()) / m_rate : 1.0;
    const double step = rate * Clamp(v.pitch, 0.125f, 8.0f);
    v.step = std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(step * double(kOne))));
}

VoiceId AudioMixer::Play(const std::shared_ptr<const AudioClip>& clip, const SoundParams& params) {
    if (!clip || clip->frames() <= 0) return {};
    const int priority = std::clamp(params.priority, 0, 255);
    const int index = PickVoice(priority);
    if (index < 0) {
        ++m_stats.refused;
        return {};
    }
    Voice& v = m_voices[size_t(index)];
    v.clip = clip;
    // This raw pointer stays valid because the voice holds the clip's shared_ptr until Release or
    // the next Play on the slot.
    v.data = clip->data();
    v.channels = clip->channels();
    v.end = static_cast<uint64_t>(clip->frames()) << 32;
    v.pos = 0;
    v.volume = params.volume;
    v.pan = params.pan;
    v.pitch = params.pitch;
    v.priority = priority;
    v.bus = params.bus;
    v.loop = params.loop;
    v.active = true;
    v.stopping = false;
    // The new generation makes older ids for this slot stale. It is kept to 24 bits so that it
    // fits above the slot byte; even when it wraps to 0, the slot byte keeps the id non-zero.
    v.generation = (v.generation + 1) & 0xFFFFFF;
    v.serial = ++m_serial;
    UpdateStep(v);
    // A sound starts at its full level: its first samples are its attack.
    TargetGains(v, v.gainL, v.gainR);
    ++m_stats.started;
    return VoiceId{v.generation << 8 | uint32_t(index + 1)};
}

// Only marks the voice: IsPlaying turns false at once, while the next Mix fades the sound and
// frees the slot.
void AudioMixer::Stop(VoiceId id) {
    if (Voice* v = Find(id)) v->stopping = true;
}

void AudioMixer::StopAll() {
    for (Voice& v : m_voices)
        if (v.active) v.stopping = true;
}

bool AudioMixer::IsPlaying(VoiceId id) const {
    const Voice* v = Find(id);
    return v && !v->stopping;
}

void AudioMixer::SetVolume(VoiceId id, float volume) {
    if (Voice* v = Find(id)) v->volume = volume;
}

void AudioMixer::SetPan(VoiceId id, float pan) {
    if (Voice* v = Find(id)) v->pan = pan;
}

void AudioMixer::SetPitch(VoiceId id, float pitch) {
    if (Voice* v = Find(id)) {
        v->pitch = pitch;
        // The step is derived from the pitch, so it must be recomputed here. Unlike the gains it
        // does not ramp.
        UpdateStep(*v);
    }
}

void AudioMixer::SetBusVolume(AudioBus bus, float volume) {
    m_busVolume[int(bus)] = volume < 0 ? 0 : volume;
}

void AudioMixer::SetBusMuted(AudioBus bus, bool muted) {
    m_busMuted[int(bus)] = muted;
}

// The generation is left alone, so the next Play on this slot counts on from it and old ids stay
// stale.
void AudioMixer::Release(Voice& v) {
    v.active = false;
    v.stopping = false;
    v.clip.reset();
    v.data = nullptr;
}

// One voice into `out` over `frames` frames: gains ramp from where the last block left them to this
// block's targets; unit-speed stretches copy samples, others interpolate linearly between frames.
void AudioMixer::MixVoice(Voice& v, float* out, int frames) {
    float toL, toR;
    TargetGains(v, toL, toR);
    float gl = v.gainL, gr = v.gainR;
    const float dl = (toL - gl) / float(frames), dr = (toR - gr) / float(frames);
    const bool ramp = dl != 0 || dr != 0;
    const float* d = v.data;
    const uint64_t step = v.step;
    const bool stereo = v.channels == 2;
    int done = 0;
    while (done < frames) {
        if (v.pos >= v.end) {
            if (!v.loop) break;
            // The remainder keeps the fraction: position 10.25 in a 10-frame clip becomes 0.25. It
            // also copes with a step longer than the clip.
            v.pos %= v.end;
        }
        // Output frames until the end of the clip, rounded up: 2.5 clip frames left at step 1 give
        // 3, at offsets 0, 1 and 2. It is at least 1 here, so the loop always advances.
        const uint64_t left = (v.end - v.pos + step - 1) / step;
        const int n = static_cast<int>(std::min<uint64_t>(left, uint64_t(frames - done)));
        float* o = out + size_t(done) * 2;
        // Copying also needs a whole-frame position, since an earlier pitch change can leave a
        // fraction behind even at unit speed.
        if (step == kOne && (v.pos & (kOne - 1)) == 0 && !ramp) {
            const float* s = d + (v.pos >> 32) * uint64_t(v.channels);
            if (stereo) {
                for (int i = 0; i < n; ++i) {
                    o[2 * i] += s[2 * i] * gl;
                    o[2 * i + 1] += s[2 * i + 1] * gr;
                }
            } else {
                for (int i = 0; i < n; ++i) {
                    o[2 * i] += s[i] * gl;
                    o[2 * i + 1] += s[i] * gr;
                }
            }
            v.pos += uint64_t(n) << 32;
        } else if (!stereo && !ramp) {
            // The common pitched case (a mono drip or squeeze).
            MixPitchedMono(d, v.pos, step, gl, gr, o, n);
        } else {
            uint64_t p = v.pos;
            for (int i = 0; i < n; ++i) {
                const uint64_t at = p >> 32;
                // The top 24 bits of the fraction fit a float exactly: a half is 0x800000, and
                // 8388608 / 16777216 = 0.5. On the last clip frame the neighbour read below is the
                // guard frame.
                const float f = float(int32_t((p >> 8) & 0xFFFFFF)) * (1.0f / 16777216.0f);
                if (stereo) {
                    const float* s = d + at * 2;
                    o[2 * i] += (s[0] + (s[2] - s[0]) * f) * gl;
                    o[2 * i + 1] += (s[1] + (s[3] - s[1]) * f) * gr;
                } else {
                    const float x = d[at] + (d[at + 1] - d[at]) * f;
                    o[2 * i] += x * gl;
                    o[2 * i + 1] += x * gr;
                }
                gl += dl;
                gr += dr;
                p += step;
            }
            v.pos = p;
        }
        done += n;
    }
    // Storing the exact targets drops the rounding gathered by the per-frame additions, so an
    // unchanged voice has no ramp in the next block and can take the faster paths.
    v.gainL = toL;
    v.gainR = toR;
    // A stopping voice has reached zero gain by now, so freeing it makes no click.
    if (v.stopping || (!v.loop && v.pos >= v.end)) Release(v);
}

// One call is one ramp: gain changes and fades spread over all of `frames`, however many that is.
void AudioMixer::Mix(float* out, int frames) {
    if (frames <= 0) return;
    std::memset(out, 0, sizeof(float) * size_t(frames) * kChannels);
    for (Voice& v : m_voices)
        if (v.active) MixVoice(v, out, frames);
    m_stats.frames += frames;
}

void AudioMixer::MixPcm16(int16_t* out, int frames) {
    while (frames > 0) {
        // A request for 2500 frames is mixed as 1024, 1024 and 452, so a ramp lasts one chunk, not
        // the whole request.
        const int n = std::min(frames, kChunkFrames);
        float* block = m_block.data();
        Mix(block, n);
        LimitToPcm16(block, n * kChannels, out, m_stats.peak, m_stats.overs);
        out += size_t(n) * kChannels;
        frames -= n;
    }
}

}  // namespace engine
