// The frame's mix: each frame mixes exactly its step of sound, a sound played during frame n starts
// at frame n's first output sample, a paused game records silence while its sounds wait, and the
// recording on disk is that mix sample for sample.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Audio.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Time.h"
#include "engine/testing/HeadlessWorld.h"

namespace {

using engine::Audio;
using engine::AudioClip;

struct FrameMix : ::testing::Test {
    engine::testing::HeadlessWorld world;
    // Must stay declared after world, since members are initialised in that order and the path is
    // built from the world's data folder.
    std::string path = world.dataPath() + "/mix.wav";
    // Audio is static and outlives the fixture, so without this a started recording or a disabled
    // bus would reach the next test.
    ~FrameMix() override { Audio::Reset(); }

    // Finish has to come before the file is read, as it completes the recording. The checks are
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    engine::WavData Recorded() {
        std::string error;
        EXPECT_TRUE(Audio::Finish(&error)) << error;
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        engine::WavData wav;
        EXPECT_TRUE(engine::WavFile::Decode(bytes, wav, error)) << error;
        return wav;
    }
};

// Left channel samples [from, to) all equal `value`.
void ExpectSpan(const engine::WavData& wav, int from, int to, float value) {
    // ASSERT leaves only this helper, at the first wrong sample; the calling test goes on.
    for (int i = from; i < to; ++i)
        ASSERT_FLOAT_EQ(wav.samples[size_t(2 * i)], value) << "frame " << i;
}

TEST_F(FrameMix, SoundsStartAtTheirFramesFirstSampleAndWaitOutAPause) {
    std::string error;
    ASSERT_TRUE(Audio::Start({.recordPath = path, .logEvents = true}, &error)) << error;
    // 1200 samples are one and a half frames of 800, so the pause falls in the middle of the
    // sound.
    const auto clip = AudioClip::FromSamples(std::vector<float>(1200, 0.5f), 1, Audio::kSampleRate, "half");
    world.Step(2);
    ASSERT_TRUE(Audio::Play(clip, {.pan = -1}));
    world.Step(1);
    world.Pause(true);
    world.Step(2);
    world.Pause(false);
    world.Step(1);

    const auto wav = Recorded();
    ASSERT_EQ(wav.samples.size(), size_t(6 * 800 * 2)) << "six frames of 1/60 s at 48 kHz";
    // 0.5 becomes 16384 in 16 bits and is read back as 16384 / 32768.
    const float half = 16384 / 32768.0f;
    // Two silent frames cover 0 to 1600, and the sound's first 800 samples end at 2400. Two paused
    // frames add 1600 of silence, then the 400 samples left over play from 4000.
    ExpectSpan(wav, 0, 1600, 0);
    ExpectSpan(wav, 1600, 2400, half);
    ExpectSpan(wav, 2400, 4000, 0);
    ExpectSpan(wav, 4000, 4400, half);
    ExpectSpan(wav, 4400, 4800, 0);
    ASSERT_EQ(Audio::events().size(), 1u);
    EXPECT_EQ(Audio::events()[0].frame, 2);
    EXPECT_EQ(Audio::events()[0].sample, 1600);
}

TEST_F(FrameMix, AnUnevenStepMixesRoundedSharesThatAddUpToTheTimeCovered) {
    engine::Time::SetFixedStep(0.0333f);
    std::string error;
    ASSERT_TRUE(Audio::Start({.recordPath = path}, &error)) << error;
    world.Step(30);
    const auto wav = Recorded();
    // A step of 0.0333 s is 1598.4 samples. Thirty steps cover 47952, while rounding each step
    // alone to 1598 would give 47940 and fall 12 short.
    EXPECT_EQ(wav.samples.size() / 2, size_t(std::llround(30 * double(0.0333f) * Audio::kSampleRate)));
}

TEST_F(FrameMix, AMutedBusStaysMutedAcrossStartAndNothingPlaysBeforeStart) {
    EXPECT_FALSE(Audio::Play(AudioClip::FromSamples({0.5f}, 1, 48000, "x"), {}));
    // Set before Start on purpose: starting must keep the setting and not return the bus to its
    // default.
    Audio::SetBusEnabled(engine::AudioBus::Effects, false);
    std::string error;
    ASSERT_TRUE(Audio::Start({.recordPath = path}, &error)) << error;
    Audio::Play(AudioClip::FromSamples(std::vector<float>(400, 0.5f), 1, 48000, "x"), {});
    world.Step(1);
    const auto wav = Recorded();
    for (float s : wav.samples)
        ASSERT_EQ(s, 0.0f);
}

TEST_F(FrameMix, ARecordingThatCannotBeWrittenIsAnErrorNamingTheFile) {
    std::string error;
    // The parent folders do not exist, and the failure has to show at Start, not when the
    // recording is finished.
    EXPECT_FALSE(Audio::Start({.recordPath = world.dataPath() + "/no/such/folder.wav"}, &error));
    EXPECT_NE(error.find("no/such/folder.wav"), std::string::npos) << error;
}

}  // namespace
