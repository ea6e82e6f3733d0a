// The mixer: sounds start on the exact frame, pan and pitch as asked, loop or end, share a limited
// set of voices by priority, never reach full scale, and allocate nothing while playing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"

// A running total of allocations, of which only the difference between two readings is used.
long AllocationCount();

namespace {

using engine::AudioBus;
using engine::AudioClip;
using engine::AudioMixer;
using engine::SoundParams;

// A clip at this rate and at pitch 1 advances one clip frame per output frame, so expected values
// can be listed by hand.
constexpr int kRate = 1000;
// Panning keeps the power constant: a centred sound reaches each side at cos(45°), about 0.707,
// and not at one half.
const float kCentre = std::cos(3.14159265f / 4);

// Each frame has its own value, 1/64, 2/64 and so on, so an output sample tells which clip frame
// it came from, and none is zero, so silence stands out. Division by 64 is exact in a float.
std::shared_ptr<const AudioClip> Ramp(int frames, int rate = kRate) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
        s[size_t(i)] = float(i + 1) / 64.0f;
    return AudioClip::FromSamples(std::move(s), 1, rate, "ramp");
}

// With a flat signal, a change in the output can come only from gain, a ramp or the clip's end.
std::shared_ptr<const AudioClip> Constant(int frames, float value) {
    return AudioClip::FromSamples(std::vector<float>(size_t(frames), value), 1, kRate, "constant");
}

// The buffer starts at -9, a value the tests never expect, so a sample the mixer fails to write is
// noticed. Output is interleaved stereo, left first, with two floats per frame.
std::vector<float> Mix(AudioMixer& m, int frames) {
    std::vector<float> out(size_t(frames) * 2, -9.0f);
    m.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixer, ASoundStartsOnTheFirstFrameOfTheNextMixAtFullLevel) {
    AudioMixer m(kRate, 4);
    // Lets the mixer run on first, so that the sound has to start relative to the next Mix and not
    // to the mixer's creation.
    Mix(m, 10);
    ASSERT_TRUE(m.Play(Ramp(4), {}));
    const auto out = Mix(m, 6);
    const float expected[] = {1, 2, 3, 4, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i] / 64 * kCentre) << "frame " << i;
        EXPECT_FLOAT_EQ(out[size_t(2 * i + 1)], expected[i] / 64 * kCentre) << "frame " << i;
    }
    EXPECT_EQ(m.activeVoices(), 0) << "a one-shot gives its voice back when it ends";
}

TEST(AudioMixer, PanPitchAndTheClipsOwnRateShapeWhatIsHeard) {
    const struct {
        const char* name;
        SoundParams params;
        int clipRate;
        // Double pitch reads clip positions 0 and 2, giving 1 and 3, and then runs past the end
        // into silence. Half pitch reads 0, 0.5, 1 and 1.5, giving 1, 1.5, 2 and 2.5. A clip at
        // half the mixer's rate advances by the same half frame, so its row is equal.
        std::vector<float> left, right;  // in sixty-fourths
    } kCases[] = {
        {"hard left", {.pan = -1}, kRate, {1, 2, 3, 4}, {0, 0, 0, 0}},
        {"hard right, half volume", {.volume = 0.5f, .pan = 1}, kRate, {0, 0, 0, 0}, {0.5f, 1, 1.5f, 2}},
        {"double pitch skips every other frame", {.pitch = 2, .pan = -1}, kRate, {1, 3, 0, 0}, {0, 0, 0, 0}},
        {"half pitch interpolates", {.pitch = 0.5f, .pan = -1}, kRate, {1, 1.5f, 2, 2.5f}, {0, 0, 0, 0}},
        {"a clip at half the mixer's rate plays at half speed",
         {.pan = -1},
         kRate / 2,
         {1, 1.5f, 2, 2.5f},
         {0, 0, 0, 0}},
    };
    for (const auto& c : kCases) {
        AudioMixer m(kRate, 2);
        ASSERT_TRUE(m.Play(Ramp(4, c.clipRate), c.params)) << c.name;
        const auto out = Mix(m, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(out[size_t(2 * i)], c.left[size_t(i)] / 64, 1e-6) << c.name << ", frame " << i;
            EXPECT_NEAR(out[size_t(2 * i + 1)], c.right[size_t(i)] / 64, 1e-6) << c.name << ", frame " << i;
        }
    }
}

TEST(AudioMixer, ALoopWrapsSeamlesslyUntilStoppedThenFadesOutWithinOneBlock) {
    AudioMixer m(kRate, 2);
    const auto id = m.Play(Ramp(3), {.pan = -1, .loop = true});
    auto out = Mix(m, 7);
    const float expected[] = {1, 2, 3, 1, 2, 3, 1};
    for (int i = 0; i < 7; ++i)
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], expected[i] / 64) << "frame " << i;
    // From here the id counts as finished, although the voice goes on sounding for one more block
    // while it fades.
    m.Stop(id);
    EXPECT_FALSE(m.IsPlaying(id));
    out = Mix(m, 4);
    // Seven frames of a three-frame loop leave the position at frame 1, so this block reads 2, 3,
    // 1, 2. Its first and last frames hold the same clip value, and the last can be quieter only
    // through the fade.
    EXPECT_FLOAT_EQ(out[0], 2.0f / 64) << "the fade starts where the sound was";
    EXPECT_LT(std::fabs(out[6]), std::fabs(out[0]));
    out = Mix(m, 4);
    for (float s : out)
        EXPECT_EQ(s, 0.0f);
    EXPECT_EQ(m.activeVoices(), 0);
}

TEST(AudioMixer, AFullMixerGivesANewSoundTheVoiceOfALessImportantOne) {
    const struct {
        const char* name;
        std::vector<int> playing;  // priorities, started in this order
        int next;
        // A lower number is more important. The victim is the voice with the highest number, the
        // oldest among equals, and it yields to a newcomer whose number is equal or lower: 128
        // displaces 128, but 31 cannot displace 30.
        int taken;  // index of the voice the new sound takes, -1 when refused
    } kCases[] = {
        {"equal priorities: the oldest goes", {128, 128, 128}, 128, 0},
        {"the least important goes", {128, 200, 64}, 128, 1},
        {"of two least important, the older", {64, 200, 200}, 100, 1},
        {"a less important sound is refused", {10, 20, 30}, 31, -1},
        {"the most important takes anything", {0, 0, 1}, 0, 2},
    };
    for (const auto& c : kCases) {
        AudioMixer m(kRate, 3);
        std::vector<engine::VoiceId> ids;
        for (int p : c.playing)
            ids.push_back(m.Play(Constant(100, 0.01f), {.priority = p}));
        const auto id = m.Play(Constant(100, 0.01f), {.priority = c.next});
        // A refused Play returns an id that converts to false, and every voice already playing
        // must then survive.
        EXPECT_EQ(bool(id), c.taken >= 0) << c.name;
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(m.IsPlaying(ids[i]), int(i) != c.taken) << c.name << ", voice " << i;
        EXPECT_EQ(m.activeVoices(), 3) << c.name;
        EXPECT_EQ(m.stats().refused, c.taken < 0 ? 1 : 0) << c.name;
    }
}

TEST(AudioMixer, AMutedBusIsSilentAndATurnedDownOneRampsWithoutAJump) {
    AudioMixer m(kRate, 4);
    m.SetBusMuted(AudioBus::Effects, true);
    m.Play(Constant(100, 0.5f), {});
    // The music is panned hard left, so the right channel could only carry the muted centred
    // sound, which plays on the default bus.
    m.Play(Constant(100, 0.5f), {.pan = -1, .bus = AudioBus::Music});
    auto out = Mix(m, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(out[size_t(2 * i + 1)], 0.0f) << "a sound started on a muted bus makes no sound at all";
        EXPECT_FLOAT_EQ(out[size_t(2 * i)], 0.5f);
    }
    // The change is spread over the next block: its first frame is still at the old level, each
    // later one is lower, and the block after it is silent.
    m.SetBusVolume(AudioBus::Music, 0);
    out = Mix(m, 10);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    for (int i = 1; i < 10; ++i)
        EXPECT_LT(out[size_t(2 * i)], out[size_t(2 * i - 2)]) << "frame " << i;
    out = Mix(m, 10);
    for (float s : out)
        EXPECT_EQ(s, 0.0f);
}

TEST(AudioMixer, TheLimiterKeepsEveryVoiceAtOnceBelowFullScale) {
    AudioMixer m(kRate, 16);
    for (int i = 0; i < 16; ++i)
        m.Play(Constant(200, i % 2 ? 1.0f : 0.9f), {.pan = -1});
    std::vector<int16_t> pcm(400);
    m.MixPcm16(pcm.data(), 200);
    for (size_t i = 0; i < pcm.size(); i += 2) {
        EXPECT_LT(pcm[i], 32767);
        EXPECT_GT(pcm[i], 30000) << "bent, not silenced";
    }
    // Eight voices at 0.9 and eight at 1.0 add up to 15.2. Only the left channel is over, once per
    // frame, hence 200 and not 400.
    EXPECT_EQ(m.stats().overs, 200);
    EXPECT_FLOAT_EQ(m.stats().peak, 15.2f);

    AudioMixer quiet(kRate, 2);
    quiet.Play(Constant(10, 0.25f), {.pan = -1});
    quiet.MixPcm16(pcm.data(), 10);
    // 0.25 × 32767 is 8191.75, which rounds to 8192.
    EXPECT_EQ(pcm[0], 8192) << "below the knee samples pass unchanged";
    EXPECT_EQ(quiet.stats().overs, 0);
}

TEST(AudioMixer, PlayingStealingAndMixingAllocateNothing) {
    AudioMixer m(48000, 8);
    const auto clip = Ramp(2000, 48000);
    std::vector<float> out(800 * 2);
    m.Play(clip, {});
    m.Mix(out.data(), 800);
    // The clip, the buffer and a first Play and Mix come before this reading, so one-time setup is
    // not counted.
    const long before = AllocationCount();
    for (int frame = 0; frame < 50; ++frame) {
        // One of the three sounds loops and never ends by itself, so the eight voices soon fill up
        // and later plays must steal. The check on stolen proves that this path was really taken.
        for (int i = 0; i < 3; ++i)
            m.Play(clip, {.pitch = 1.0f + 0.1f * float(i), .pan = 0.3f * float(i - 1), .loop = i == 2});
        m.Mix(out.data(), 800);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GT(m.stats().stolen, 0);
}

}  // namespace
