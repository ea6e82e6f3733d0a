// The mixer's cost for one game frame (1/60 s at 48 kHz) with every voice busy, against a plain loop
// that sums the same samples at the same gains into the same 16-bit output; and what playing a sound
// allocates once the mixer is made (it must be nothing).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/common/RatioMain.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"

long AllocationCount();

namespace {

using engine::AudioClip;
using engine::AudioMixer;

constexpr int kFrame = engine::Audio::kSampleRate / 60;  // output frames of one game frame
constexpr int kVoices = engine::Audio::kVoiceLimit;

// Two seconds of a decaying tone per voice, each its own.
std::vector<std::shared_ptr<const AudioClip>> Clips() {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int v = 0; v < kVoices; ++v) {
        std::vector<float> s(size_t(engine::Audio::kSampleRate) * 2);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.05f * std::sin(float(i) * (0.01f + 0.002f * float(v))) * std::exp(-float(i) / 40000.0f);
        clips.push_back(AudioClip::FromSamples(std::move(s), 1, engine::Audio::kSampleRate, "tone"));
    }
    return clips;
}

// The game's mix of voices: half at their own pitch (music, stamps, splashes), half pitched a little
// (drips and squeezes vary per stain), panned across the field, looping so the mixer stays full.
engine::SoundParams VoiceParams(int v) {
    engine::SoundParams p;
    p.pitch = v % 2 ? 1.0f + 0.01f * float(v - kVoices / 2) : 1.0f;
    p.pan = float(v) / float(kVoices - 1) * 1.6f - 0.8f;
    p.loop = true;
    return p;
}

void BM_MixFrame_FullVoices(benchmark::State& state) {
    const auto clips = Clips();
    AudioMixer mixer(engine::Audio::kSampleRate, kVoices);
    for (int v = 0; v < kVoices; ++v)
        mixer.Play(clips[size_t(v)], VoiceParams(v));
    std::vector<int16_t> out(size_t(kFrame) * 2);
    for (auto _ : state) {
        mixer.MixPcm16(out.data(), kFrame);
        benchmark::DoNotOptimize(out.data());
    }
    if (mixer.activeVoices() != kVoices) state.SkipWithError("the mixer lost voices");
    state.counters["voices"] = mixer.activeVoices();
}

void BM_MixFrame_PlainSum(benchmark::State& state) {
    const auto clips = Clips();
    std::vector<float> left(kVoices), right(kVoices);
    for (int v = 0; v < kVoices; ++v) {
        const float angle = (VoiceParams(v).pan + 1) * 0.25f * 3.14159265f;
        left[size_t(v)] = std::cos(angle);
        right[size_t(v)] = std::sin(angle);
    }
    std::vector<float> mix(size_t(kFrame) * 2);
    std::vector<int16_t> out(size_t(kFrame) * 2);
    size_t at = 0;
    const size_t length = size_t(clips[0]->frames());
    for (auto _ : state) {
        std::fill(mix.begin(), mix.end(), 0.0f);
        for (int v = 0; v < kVoices; ++v) {
            const float* s = clips[size_t(v)]->data() + at;
            const float gl = left[size_t(v)], gr = right[size_t(v)];
            for (int i = 0; i < kFrame; ++i) {
                mix[size_t(2 * i)] += s[i] * gl;
                mix[size_t(2 * i + 1)] += s[i] * gr;
            }
        }
        for (size_t i = 0; i < mix.size(); ++i)
            out[i] = static_cast<int16_t>(std::lrint(std::clamp(mix[i], -1.0f, 1.0f) * 32767.0f));
        benchmark::DoNotOptimize(out.data());
        at = (at + kFrame) % (length - kFrame);
    }
}

// A frame's worth of new sounds into a full mixer (each takes the oldest voice), then the frame's mix.
void BM_PlayIntoFullMixer(benchmark::State& state) {
    const auto clips = Clips();
    AudioMixer mixer(engine::Audio::kSampleRate, kVoices);
    std::vector<int16_t> out(size_t(kFrame) * 2);
    for (int v = 0; v < kVoices; ++v)
        mixer.Play(clips[size_t(v)], VoiceParams(v));
    mixer.MixPcm16(out.data(), kFrame);
    const long before = AllocationCount();
    int64_t played = 0;
    for (auto _ : state) {
        for (int v = 0; v < 8; ++v, ++played)
            mixer.Play(clips[size_t(played % kVoices)], VoiceParams(v));
        mixer.MixPcm16(out.data(), kFrame);
    }
    const long allocations = AllocationCount() - before;
    state.counters["allocations_per_sound"] = played ? double(allocations) / double(played) : 0;
    if (allocations != 0) state.SkipWithError("playing a sound allocated");
}

}  // namespace

BENCHMARK(BM_MixFrame_FullVoices);
BENCHMARK(BM_MixFrame_PlainSum);
BENCHMARK(BM_PlayIntoFullMixer);
HUEWAVE_BENCH_RATIO("BM_MixFrame_FullVoices", "BM_MixFrame_PlainSum", 2.0);
HUEWAVE_BENCH_MAIN();
