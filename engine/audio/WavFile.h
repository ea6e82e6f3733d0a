#pragma once
// The WAV (RIFF/WAVE) codec of the audio layer: sound assets are decoded into float samples, and a
// headless run's mix is written out as 16-bit PCM. Used by AudioClip and the audio recorder.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavData {
    int sampleRate = 0;          // frames per second
    int channels = 0;            // 1 or 2
    std::vector<float> samples;  // interleaved, -1..1
};

class WavFile {
public:
    static constexpr int kMinRate = 8000;    // frames per second
    static constexpr int kMaxRate = 192000;  // frames per second

    // Decodes PCM (8, 16, 24 or 32-bit integer, 32-bit float; plain or extensible format) of one or
    // two channels. False with `error` saying what is wrong (not the file name: the caller knows it).
    static bool Decode(std::string_view bytes, WavData& out, std::string& error);
    // The 44-byte header of a 16-bit PCM file whose data is `dataBytes` long.
    static std::string Header16(int sampleRate, int channels, uint32_t dataBytes);
};

// Streams 16-bit PCM frames into a WAV file; Close writes the final sizes into the header.
class WavWriter {
public:
    WavWriter() = default;
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;
    ~WavWriter();

    bool Open(const std::string& path, int sampleRate, int channels, std::string* error);
    // `frames` frames of `channels` interleaved samples.
    bool Write(const int16_t* samples, size_t frames);
    bool Close(std::string* error);
    bool isOpen() const { return m_file != nullptr; }
    uint64_t framesWritten() const { return m_frames; }

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    int m_rate = 0;
    int m_channels = 0;
    uint64_t m_frames = 0;
    bool m_failed = false;
};

}  // namespace engine
