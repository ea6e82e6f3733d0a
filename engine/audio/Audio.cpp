/*
 * Keeps the one mixer and moves its output to the recorder and the sound card. Start makes the
 * mixer and registers MixFrame as a frame step; Play adds voices, and MixFrame turns elapsed real
 * time into a block of samples. Finish closes the outputs but leaves the mixer, while Reset drops
 * that too. All of it works on a single static State.
 */
#include "engine/audio/Audio.h"

#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct State {
    std::unique_ptr<AudioMixer> mixer;
    Audio::Options options;
    WavWriter recorder;
    bool device = false;
    // Needs a true for each bus: with more buses than initialisers, the rest would start as false,
    // that is, muted.
    bool enabled[kAudioBusCount] = {true, true};
    std::vector<AudioEvent> events;
    int64_t dropped = 0;
    double seconds = 0;  // real time the mix has covered
    int64_t frames = 0;  // output frames mixed (silence included)
    std::vector<int16_t> block;
    bool joined = false;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool Audio::Start(const Audio::Options& options, std::string* error) {
    State& s = S();
    // Closes the recording and device of an earlier Start before new ones are opened.
    Finish(nullptr);
    s.options = options;
    if (!options.recordPath.empty() &&
        !s.recorder.Open(options.recordPath, kSampleRate, AudioMixer::kChannels, error))
        return false;
    s.mixer = std::make_unique<AudioMixer>(kSampleRate, kVoiceLimit);
    for (int b = 0; b < kAudioBusCount; ++b)
        s.mixer->SetBusMuted(AudioBus(b), !s.enabled[b]);
    // Ten frames of the longest step (0.1 s) fit without growing.
    s.block.assign(size_t(kSampleRate / 10 + 1) * AudioMixer::kChannels * 10, 0);
    s.events.clear();
    if (options.logEvents) s.events.reserve(kMaxEvents);
    s.dropped = 0;
    s.seconds = 0;
    s.frames = 0;
    if (options.device) {
        std::string why;
        s.device = AudioDevice::Open(kSampleRate, &why);
        if (!s.device) Debug::LogWarning("audio: " + why + "; the game plays on without sound");
    }
    // Reset leaves joined set, so the steps are registered once per process. They stay registered
    // when there is no mixer, which is why both check for one.
    if (!s.joined) {
        s.joined = true;
        FrameSystems::Register(FrameOrder::kAudioMix, "audio mix", &Audio::MixFrame);
        FrameSystems::Register(FrameOrder::kResetAudio, "audio reset", [] {
            if (S().mixer) S().mixer->StopAll();
        });
    }
    return true;
}

bool Audio::started() {
    return S().mixer != nullptr;
}

bool Audio::Finish(std::string* error) {
    State& s = S();
    bool ok = s.recorder.Close(error);
    if (s.device) AudioDevice::Close();
    s.device = false;
    return ok;
}

void Audio::Reset() {
    State& s = S();
    Finish(nullptr);
    s.mixer.reset();
    s.events.clear();
    s.dropped = 0;
    s.seconds = 0;
    s.frames = 0;
    for (bool& e : s.enabled)
        e = true;
}

VoiceId Audio::Play(const std::shared_ptr<const AudioClip>& clip, const SoundParams& params) {
    State& s = S();
    if (!s.mixer) return {};
    const VoiceId id = s.mixer->Play(clip, params);
    // Refused sounds are not logged. s.frames is the count mixed so far, so the sound is logged at
    // the start of the next block.
    if (id && s.options.logEvents) {
        if (s.events.size() < kMaxEvents)
            s.events.push_back({Time::frameCount(), s.frames, clip, params.bus});
        else
            ++s.dropped;
    }
    return id;
}

void Audio::Stop(VoiceId id) {
    if (AudioMixer* m = mixer()) m->Stop(id);
}

bool Audio::IsPlaying(VoiceId id) {
    const AudioMixer* m = mixer();
    return m && m->IsPlaying(id);
}

AudioMixer* Audio::mixer() {
    return S().mixer.get();
}

void Audio::SetBusEnabled(AudioBus bus, bool enabled) {
    State& s = S();
    s.enabled[int(bus)] = enabled;
    if (s.mixer) s.mixer->SetBusMuted(bus, !enabled);
}

bool Audio::busEnabled(AudioBus bus) {
    return S().enabled[int(bus)];
}

const std::vector<AudioEvent>& Audio::events() {
    return S().events;
}

int64_t Audio::eventsDropped() {
    return S().dropped;
}

int64_t Audio::framesMixed() {
    return S().frames;
}

MixStats Audio::stats() {
    return S().mixer ? S().mixer->stats() : MixStats{};
}

bool Audio::recording() {
    return S().recorder.isOpen();
}

bool Audio::deviceOpen() {
    return S().device;
}

void Audio::MixFrame() {
    State& s = S();
    if (!s.mixer) return;
    // The frame's share: the output frames between the rounded ends of the real time covered before
    // and after it, so a fixed step always mixes the same counts and nothing drifts.
    s.seconds += Time::unscaledDeltaTime();
    // At 1/144 s a step is worth 333.33 frames: the rounded ends 333, 667 and 1000 give blocks of
    // 333, 334 and 333.
    const int64_t upTo = std::llround(s.seconds * kSampleRate);
    int frames = static_cast<int>(upTo - s.frames);
    if (frames <= 0) return;
    const size_t room = s.block.size() / AudioMixer::kChannels;
    // The block holds 48010 frames (4801 × 10). A 2 s step asks for 96000, and as s.frames
    // advances only by what was mixed, the other 47990 fall to later frames.
    if (size_t(frames) > room) frames = static_cast<int>(room);
    int16_t* out = s.block.data();
    // The mixer isn't called here, so voices keep their place, while the silence still counts in
    // s.frames and goes to the recorder and device.
    if (Application::isPaused() || !Application::isFocused())
        std::fill(out, out + size_t(frames) * AudioMixer::kChannels, int16_t{0});
    else
        s.mixer->MixPcm16(out, frames);
    s.frames += frames;
    if (s.recorder.isOpen()) s.recorder.Write(out, size_t(frames));
    if (s.device) AudioDevice::Submit(out, frames);
}

}  // namespace engine
