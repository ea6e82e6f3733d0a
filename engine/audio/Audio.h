#pragma once
// The game's sound output: one mixer stepped once a frame, sample-exact with the frame clock (each
// frame mixes exactly the frames of sound its step of real time covers), to the sound card in a
// window, to a WAV file when a run records (play --audio-out), or to nowhere. A paused or hidden
// game is silent and its sounds wait. Nothing plays before Start; the play command starts it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

// A sound that started, for reports and tests.
struct AudioEvent {
    int frame = 0;       // engine frame count when it was played
    int64_t sample = 0;  // output frame at which it starts sounding
    std::shared_ptr<const AudioClip> clip;
    AudioBus bus = AudioBus::Effects;
};

class Audio {
public:
    static constexpr int kSampleRate = 48000;  // output frames per second
    static constexpr int kVoiceLimit = 24;
    static constexpr size_t kMaxEvents = size_t{1} << 16;  // the event log keeps the first this many

    struct Options {
        bool device = false;     // play on the sound card (no card: one warning, silence)
        std::string recordPath;  // write the whole mix to this WAV file
        bool logEvents = false;  // keep an AudioEvent per played sound
    };

    // Makes the mixer and joins the frame. False with `error` only when the recording cannot be
    // written; a missing sound card is a warning, never an error.
    static bool Start(const Options& options, std::string* error);
    static bool started();
    // Ends the recording (writing its final header) and closes the device.
    static bool Finish(std::string* error);
    // Drops the mixer and everything recorded (tests).
    static void Reset();

    // Plays on the mixer; an empty id before Start or when the mixer refused it.
    static VoiceId Play(const std::shared_ptr<const AudioClip>& clip, const SoundParams& params);
    static void Stop(VoiceId id);
    static bool IsPlaying(VoiceId id);
    // The mixer itself while started (voice changes, bus volumes), else null.
    static AudioMixer* mixer();

    // Mutes or unmutes a bus from now on; kept across Start (settings are read before the mixer exists).
    static void SetBusEnabled(AudioBus bus, bool enabled);
    static bool busEnabled(AudioBus bus);

    static const std::vector<AudioEvent>& events();
    static int64_t eventsDropped();
    static int64_t framesMixed();  // output frames so far, silence included
    static MixStats stats();
    static bool recording();
    static bool deviceOpen();

    // Frame step: mixes this frame's share of output frames.
    static void MixFrame();
};

}  // namespace engine
