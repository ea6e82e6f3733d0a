#pragma once
// A decoded sound: float samples of one or two channels at the clip's own rate, read from a WAV file
// under assets/ ("sounds/Drip.wav"). Components name clips with AssetRef<const AudioClip>; the mixer
// plays them. Loaded clips are shared while anyone holds them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetRef.h"

namespace engine {

class AudioClip {
public:
    // Frames of silence after the samples, so the mixer's interpolation may read one frame past the end.
    static constexpr int kGuardFrames = 1;

    const std::string& name() const { return m_name; }  // asset path, or the name given in code
    int sampleRate() const { return m_rate; }           // frames per second
    int channels() const { return m_channels; }         // 1 or 2
    int64_t frames() const { return m_frames; }
    double length() const { return m_rate > 0 ? double(m_frames) / m_rate : 0; }  // seconds
    // Interleaved samples, -1..1, followed by kGuardFrames frames of zeros.
    const float* data() const { return m_samples.data(); }

    // A clip from interleaved samples (tests, generated sounds).
    static std::shared_ptr<AudioClip> FromSamples(std::vector<float> interleaved, int channels,
                                                  int sampleRate, std::string name);
    // The WAV file at an asset path; nullptr with `error` naming the file and the fault.
    static std::shared_ptr<const AudioClip> Load(const std::string& assetPath, std::string* error);

private:
    std::string m_name;
    int m_rate = 0;
    int m_channels = 0;
    int64_t m_frames = 0;
    std::vector<float> m_samples;
};

template <>
struct AssetKind<const AudioClip> {
    static constexpr const char* name = "audio clip";
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error) {
        return AudioClip::Load(path, &error);
    }
};

}  // namespace engine
