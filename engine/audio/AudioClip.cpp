/*
 * Makes clips from raw samples or sound files. Load checks the path, then on a cache miss reads
 * and decodes the file and hands the samples to FromSamples, which sets up the clip.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/AssetFile.h"
#include "engine/assets/AssetPaths.h"
#include "engine/assets/SharedAssetCache.h"
#include "engine/audio/WavFile.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> interleaved, int channels,
                                                  int sampleRate, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->m_name = std::move(name);
    // Clamped to 1 or 2, so 0 becomes 1 and the division below can't divide by zero.
    clip->m_channels = channels < 1 ? 1 : (channels > 2 ? 2 : channels);
    clip->m_rate = sampleRate;
    clip->m_frames = static_cast<int64_t>(interleaved.size()) / clip->m_channels;
    // Guard frames go after the sound and aren't counted in m_frames: 8 stereo samples make 4
    // frames in a buffer of (4 + kGuardFrames) × 2.
    interleaved.resize(size_t(clip->m_frames + kGuardFrames) * size_t(clip->m_channels), 0.0f);
    clip->m_samples = std::move(interleaved);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& assetPath, std::string* error) {
    static SharedAssetCache<const AudioClip> s_loaded;
    if (!AssetPaths::IsSafeRelative(assetPath)) {
        if (error) *error = "audio clip '" + assetPath + "' is not a plain relative asset path";
        return nullptr;
    }
    // Failures return null and aren't cached, so a later call reads the file again. On a cache hit
    // the error string is left untouched.
    return s_loaded.GetOrLoad(assetPath, [&]() -> std::shared_ptr<const AudioClip> {
        std::string bytes, why;
        if (!AssetFile::Read(AssetPaths::Resolve(assetPath), bytes, why)) {
            if (error) *error = assetPath + ": sound file " + why;
            return nullptr;
        }
        WavData wav;
        if (!WavFile::Decode(bytes, wav, why)) {
            if (error) *error = assetPath + ": cannot play this sound file: " + why;
            return nullptr;
        }
        return FromSamples(std::move(wav.samples), wav.channels, wav.sampleRate, assetPath);
    });
}

}  // namespace engine
