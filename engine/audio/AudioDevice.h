#pragma once
// The sound card: the mixed 16-bit stereo frames of each game frame are queued on one streaming
// source of OpenAL (OpenAL Soft natively, the browser's own OpenAL in the WebAssembly build). All
// device code lives in AudioDevice.cpp. Audio opens it for windowed runs; nothing else calls it.
#include <cstdint>
#include <string>

namespace engine {

class AudioDevice {
public:
    // Opens the default output device; false with `error` when there is none (a server, CI).
    static bool Open(int sampleRate, std::string* error);
    static bool isOpen();
    // Queues `frames` interleaved stereo frames. When the device has not yet played what is queued
    // (the game runs ahead), the block is dropped rather than letting the delay grow.
    static void Submit(const int16_t* samples, int frames);
    static void Close();
};

}  // namespace engine
