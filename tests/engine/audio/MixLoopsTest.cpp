// The mixer's fast loops against a plain mix that steps every voice one sample at a time: the same
// floats and the same 16-bit samples, bit for bit, at unit speed and pitched, looping and ending
// mid-block, panned hard, while volumes ramp, and through the limiter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::SoundParams;

constexpr int kRate = 48000;
// 1.0 in fixed point with 32 fraction bits, the unit of the positions and steps below.
constexpr uint64_t kOne = uint64_t{1} << 32;
// Mix calls of every size the loops split differently: a lone frame, odd tails, more than a PCM chunk.
const std::vector<int> kBlocks = {5, 800, 1, 333, 1500, 64, 7};

// The index runs over interleaved samples, so the two channels of a stereo clip differ and a swap
// would show. The magnitude stays within level.
std::shared_ptr<const AudioClip> Tone(int frames, int channels, int rate, float level) {
    std::vector<float> s(size_t(frames) * size_t(channels));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = level * std::sin(float(i) * 0.37f) * (0.6f + 0.4f * std::cos(float(i) * 0.011f));
    return AudioClip::FromSamples(std::move(s), channels, rate, "tone");
}

// What the mixer computes, written the slow and obvious way: per output frame, check the end, read
// and interpolate, add at the gain of that frame.
struct ReferenceMix {
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        SoundParams params;
        // Fixed-point clip positions: the upper 32 bits are the frame, the lower 32 the fraction.
        // Integer addition does not round, so a long sound does not drift, however the mix is
        // divided into blocks.
        uint64_t pos = 0, step = 0, end = 0;
        float gainL = 0, gainR = 0;
        // A stopping voice has one more block in which to fade, and then becomes inactive.
        // Inactive voices stay in the vector, so voices[0] goes on matching ids[0] in the tests.
        bool stopping = false, active = true;
    };
    std::vector<Voice> voices;
    float peak = 0;
    int64_t overs = 0;

    // Gives the gains a voice should have reached by the end of the block. Pan -1 maps to angle 0,
    // all left; pan 0 to 45 degrees, about 0.707 on both sides; pan 1 to 90 degrees, all right.
    static void Target(const Voice& v, float& left, float& right) {
        const float gain = v.stopping ? 0.0f : v.params.volume;
        const float angle = (std::clamp(v.params.pan, -1.0f, 1.0f) + 1) * 0.5f * 1.57079632679f;
        left = gain * std::cos(angle);
        right = gain * std::sin(angle);
    }

    void Play(std::shared_ptr<const AudioClip> clip, const SoundParams& p) {
        Voice v;
        v.params = p;
        // The clamp is what the "both clamps" case exercises: pitch 0.05 plays as 0.125 and pitch
        // 20 as 8. A 22050 Hz clip at pitch 1 advances 0.459375 frames per output frame.
        const double step = double(clip->sampleRate()) / kRate * std::clamp(p.pitch, 0.125f, 8.0f);
        v.step = std::max<uint64_t>(1, uint64_t(std::llround(step * double(kOne))));
        v.end = uint64_t(clip->frames()) << 32;
        // Moves the pointer away, so the rate and the length have to be read above this line.
        v.clip = std::move(clip);
        // The gains begin at their target, so a new sound starts at full level without a ramp.
        Target(v, v.gainL, v.gainR);
        voices.push_back(v);
    }

    void Mix(float* out, int frames) {
        std::fill(out, out + 2 * frames, 0.0f);
        for (Voice& v : voices) {
            if (!v.active) continue;
            float toL, toR;
            Target(v, toL, toR);
            // A change of volume is spread evenly over this call, so the number of frames mixed at
            // a time affects the samples, not just the speed.
            const float dl = (toL - v.gainL) / float(frames), dr = (toR - v.gainR) / float(frames);
            float gl = v.gainL, gr = v.gainR;
            const float* d = v.clip->data();
            const int ch = v.clip->channels();
            for (int i = 0; i < frames; ++i) {
                // The end is tested before reading, so a one-shot leaves the rest of the block
                // untouched. A loop keeps its overshoot: in a five-frame clip, position 5.2
                // becomes 0.2. The modulo also covers a step longer than the whole clip.
                if (v.pos >= v.end) {
                    if (!v.params.loop) break;
                    v.pos %= v.end;
                }
                const uint64_t at = v.pos >> 32;
                // Only the top 24 bits of the fraction are used. A float holds any 24-bit integer
                // exactly, so the conversion does not round and f stays below 1.
                const float f = float((v.pos >> 8) & 0xFFFFFF) / 16777216.0f;
                const float* s = d + at * uint64_t(ch);
                // Interpolates towards the next frame, s[ch]. On the clip's last frame this reads
                // one frame beyond it, so the clip's data must extend that far.
                const float l = s[0] + (s[ch] - s[0]) * f;
                const float r = ch == 2 ? s[1] + (s[3] - s[1]) * f : l;
                out[2 * i] += l * gl;
                out[2 * i + 1] += r * gr;
                gl += dl;
                gr += dr;
                v.pos += v.step;
            }
            // Stores the exact target and not the summed gl and gr, whose rounding errors would
            // otherwise build up from block to block.
            v.gainL = toL;
            v.gainR = toR;
            // Also retires a one-shot that ends exactly with the block, where the check inside the
            // loop no longer runs.
            if (v.stopping || (!v.params.loop && v.pos >= v.end)) v.active = false;
        }
    }

    void MixPcm16(int16_t* out, int frames) {
        std::vector<float> block(2048);
        for (int done = 0; done < frames;) {
            // The chunk size is part of the result, because ramps and fades last one Mix call. A
            // block of 1500 is mixed as 1024 and then 476 frames.
            const int n = std::min(frames - done, 1024);
            Mix(block.data(), n);
            for (int i = 0; i < 2 * n; ++i) {
                const float x = block[size_t(i)], a = std::fabs(x);
                // A NaN changes neither figure: std::max keeps its first argument when the
                // comparison fails, and NaN > 1 is false.
                peak = std::max(peak, a);
                overs += a > 1.0f ? 1 : 0;
                float y = x;
                if (!(a <= AudioMixer::kLimiterKnee)) {  // a NaN too: it bends to the ceiling
                    const float room = 1.0f - AudioMixer::kLimiterKnee;
                    // The curve leaves the knee at the same level and slope as the straight part,
                    // so there is no kink, and it approaches 1 as the input grows.
                    const float bent =
                        AudioMixer::kLimiterKnee + room * std::tanh((a - AudioMixer::kLimiterKnee) / room);
                    // Written so that a NaN, for which the comparison is false, takes the ceiling.
                    // The ceiling is 32766 after scaling, one step below full scale.
                    y = bent < 32766.0f / 32767.0f ? bent : 32766.0f / 32767.0f;
                    // The curve worked on the magnitude, so the sign is put back here; a NaN comes
                    // out positive.
                    y = x < 0 ? -y : y;
                }
                out[2 * done + i] = int16_t(std::lrint(y * 32767.0f));
            }
            done += n;
        }
    }
};

TEST(MixLoops, TheMixerMatchesAPlainPerSampleMixBitForBit) {
    const auto mono = Tone(2000, 1, kRate, 0.3f);
    const auto shortLoop = Tone(5, 1, kRate, 0.3f);
    const auto stereo = Tone(2000, 2, kRate, 0.3f);
    const auto otherRate = Tone(1500, 1, 22050, 0.3f);
    struct Sound {
        std::shared_ptr<const AudioClip> clip;
        SoundParams params;
    };
    const struct {
        const char* name;
        std::vector<Sound> sounds;
        // With -1 no block index matches and nothing changes during the case.
        int changeAt = -1;  // before this block the first sound's volume changes, or it stops
        float volume = 1;
        bool stop = false;
    } kCases[] = {
        {"unit speed, centre, ending mid-block", {{mono, {}}}},
        {"pitched a little, hard left and hard right",
         {{mono, {.pitch = 1.07f, .pan = -1}}, {mono, {.pitch = 0.89f, .pan = 1}}}},
        {"pitched far, both clamps",
         {{mono, {.pitch = 0.05f}}, {mono, {.pitch = 3.3f}}, {mono, {.pitch = 20}}}},
        {"a five-frame loop, pitched and at unit speed",
         {{shortLoop, {.pitch = 1.3f, .pan = 0.4f, .loop = true}},
          {shortLoop, {.pan = -0.7f, .loop = true}}}},
        {"a pitched one-shot ending mid-block", {{mono, {.pitch = 1.9f, .pan = 0.2f}}}},
        {"a clip at another rate", {{otherRate, {.pan = -0.3f, .loop = true}}}},
        {"stereo at unit speed and pitched",
         {{stereo, {.pan = 0.5f}}, {stereo, {.pitch = 1.2f, .loop = true}}}},
        {"a volume ramp, then steady again",
         {{mono, {.pitch = 1.11f, .loop = true}}, {mono, {.loop = true}}},
         2,
         0.35f},
        {"a ramp at unit speed", {{mono, {.volume = 0.4f, .loop = true}}}, 3, 1.0f},
        {"stopped: the fade, then silence", {{mono, {.pitch = 0.93f, .loop = true}}}, 1, 1, true},
    };
    for (const auto& c : kCases) {
        AudioMixer mixer(kRate, 8);
        ReferenceMix reference;
        std::vector<engine::VoiceId> ids;
        // Both mixers get the sounds in the same order, because float addition depends on order
        // and the sums are compared exactly.
        for (const Sound& s : c.sounds) {
            ids.push_back(mixer.Play(s.clip, s.params));
            reference.Play(s.clip, s.params);
        }
        // The blocks add up to 2710 frames. A 2000-frame one-shot at unit speed has played 1139
        // before the block of 1500, so it ends 861 frames into it.
        for (size_t b = 0; b < kBlocks.size(); ++b) {
            if (int(b) == c.changeAt) {
                if (c.stop) {
                    // The change reaches both sides before the same block, so that both ramps
                    // start on the same frame.
                    mixer.Stop(ids[0]);
                    reference.voices[0].stopping = true;
                } else {
                    mixer.SetVolume(ids[0], c.volume);
                    reference.voices[0].params.volume = c.volume;
                }
            }
            const int n = kBlocks[b];
            std::vector<float> got(size_t(2 * n)), want(size_t(2 * n));
            mixer.Mix(got.data(), n);
            reference.Mix(want.data(), n);
            int wrong = 0;
            // Prints the first three differences of a block but counts them all, and the ASSERT
            // after the loop then ends the test.
            for (size_t i = 0; i < got.size(); ++i)
                if (got[i] != want[i] && wrong++ < 3)
                    ADD_FAILURE() << c.name << ", block " << b << ", sample " << i << ": " << got[i]
                                  << " where the plain mix has " << want[i];
            ASSERT_EQ(wrong, 0) << c.name << ", block " << b;
        }
    }
}

TEST(MixLoops, TheLimitedPcmMatchesAPlainPerSampleLimiter) {
    const auto quiet = Tone(4000, 1, kRate, 0.05f);
    const auto loud = Tone(700, 1, kRate, 0.9f);
    const auto broken = AudioClip::FromSamples({0.1f, std::nanf(""), 0.1f}, 1, kRate, "broken");
    const struct {
        const char* name;
        int loudVoices;  // one-shots that end after 700 frames, over the quiet voices
        int quietVoices;
        bool bent;             // some samples pass the knee
        bool withNaN = false;  // a clip with a broken sample plays over the quiet voices
    } kCases[] = {
        {"quiet throughout: no sample reaches the knee", 0, 24, false},
        {"a loud start over a quiet bed: bent spans, then plain ones", 3, 12, true},
        {"every voice loud: past full scale, then silence", 24, 0, true},
        {"a lone voice just past the knee", 1, 0, true},
        {"a NaN in the mix is bent to the ceiling, not turned into noise", 0, 4, false, true},
    };
    for (const auto& c : kCases) {
        AudioMixer mixer(kRate, 24);
        ReferenceMix reference;
        for (int v = 0; v < c.loudVoices + c.quietVoices; ++v) {
            const bool isLoud = v < c.loudVoices;
            // Odd voices are pitched and even ones run at unit speed, so one mix takes in both
            // kinds, with pans stepping through -1, -0.5, 0, 0.5 and 1.
            const SoundParams p{.pitch = v % 2 ? 1.0f + 0.013f * float(v) : 1.0f,
                                .pan = float(v % 5) * 0.5f - 1.0f,
                                .loop = !isLoud};
            mixer.Play(isLoud ? loud : quiet, p);
            reference.Play(isLoud ? loud : quiet, p);
        }
        if (c.withNaN) {
            mixer.Play(broken, {.pitch = 0.5f});
            // At half speed the clip's three frames last six output frames, so they cross from the
            // first block of 5 into the next. Interpolation spreads the NaN: positions 0 to 1.5
            // all touch the broken sample.
            reference.Play(broken, {.pitch = 0.5f});
        }
        for (size_t b = 0; b < kBlocks.size(); ++b) {
            const int n = kBlocks[b];
            std::vector<int16_t> got(size_t(2 * n)), want(size_t(2 * n));
            mixer.MixPcm16(got.data(), n);
            reference.MixPcm16(want.data(), n);
            // Comparing integers works even for the NaN case, since by now the limiter has turned
            // it into an ordinary sample.
            ASSERT_EQ(got, want) << c.name << ", block " << b;
        }
        EXPECT_EQ(mixer.stats().peak, reference.peak) << c.name;
        EXPECT_EQ(mixer.stats().overs, reference.overs) << c.name;
        // Guards the cases themselves: a loud one must really pass the knee and a quiet one must
        // not. The NaN case counts as not bent, because a NaN never enters the peak.
        EXPECT_EQ(reference.peak > AudioMixer::kLimiterKnee, c.bent) << c.name;
    }
}

}  // namespace
