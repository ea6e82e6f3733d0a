#include "engine/audio/AudioDevice.h"

#if HUEWAVE_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>

#include <vector>
#endif

namespace engine {

#if HUEWAVE_HAVE_OPENAL

namespace {

// Buffers in flight, each one game frame of sound: at 60 frames a second, at most about 130 ms of
// delay; playback starts once kStartQueued are queued, so a late frame does not starve it at once.
constexpr int kBuffers = 8;
constexpr int kStartQueued = 3;

struct State {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    ALuint buffers[kBuffers] = {};
    std::vector<ALuint> free;
    int rate = 0;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool AudioDevice::Open(int sampleRate, std::string* error) {
    State& s = S();
    if (s.device) return true;
    s.device = alcOpenDevice(nullptr);
    if (!s.device) {
        if (error) *error = "no audio output device could be opened";
        return false;
    }
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    s.context = alcCreateContext(s.device, attributes);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (error) *error = "the audio device refused a playback context";
        Close();
        return false;
    }
    alGetError();
    alGenSources(1, &s.source);
    alGenBuffers(kBuffers, s.buffers);
    if (alGetError() != AL_NO_ERROR) {
        if (error) *error = "the audio device has no streaming source to give";
        Close();
        return false;
    }
    s.free.assign(s.buffers, s.buffers + kBuffers);
    s.rate = sampleRate;
    return true;
}

bool AudioDevice::isOpen() {
    return S().device != nullptr;
}

void AudioDevice::Submit(const int16_t* samples, int frames) {
    State& s = S();
    if (!s.device || frames <= 0) return;
    ALint processed = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint done = 0;
        alSourceUnqueueBuffers(s.source, 1, &done);
        s.free.push_back(done);
    }
    if (s.free.empty()) return;
    const ALuint buffer = s.free.back();
    s.free.pop_back();
    alBufferData(buffer, AL_FORMAT_STEREO16, samples, frames * 2 * ALsizei(sizeof(int16_t)), s.rate);
    alSourceQueueBuffers(s.source, 1, &buffer);
    ALint state = 0, queued = 0;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    alGetSourcei(s.source, AL_BUFFERS_QUEUED, &queued);
    // Starts, and restarts after running dry (a long frame), once a little is queued.
    if (state != AL_PLAYING && queued >= kStartQueued) alSourcePlay(s.source);
}

void AudioDevice::Close() {
    State& s = S();
    if (s.source) {
        alSourceStop(s.source);
        alSourcei(s.source, AL_BUFFER, 0);
        alDeleteSources(1, &s.source);
        alDeleteBuffers(kBuffers, s.buffers);
        s.source = 0;
    }
    s.free.clear();
    alcMakeContextCurrent(nullptr);
    if (s.context) alcDestroyContext(s.context);
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
}

#else  // built without OpenAL: no device, the game plays on silently

bool AudioDevice::Open(int, std::string* error) {
    if (error) *error = "this build has no audio output (OpenAL was not found when it was configured)";
    return false;
}
bool AudioDevice::isOpen() {
    return false;
}
void AudioDevice::Submit(const int16_t*, int) {}
void AudioDevice::Close() {}

#endif

}  // namespace engine
