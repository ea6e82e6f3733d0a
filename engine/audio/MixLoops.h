#pragma once
// The mixer's two hottest sample loops, kept apart from its voice bookkeeping: a pitched mono voice
// added into the stereo mix, and the float mix turned into limited 16-bit PCM. AudioMixer calls them;
// each gives the same samples, bit for bit, as the plain per-sample loop it stands for.
#include <cstdint>

namespace engine {

// Adds `frames` frames of the mono clip `clip` read from `pos` (clip frames, 32.32 fixed point) in
// steps of `step`, interpolated linearly between frames, at fixed gains into interleaved stereo `out`;
// `pos` ends past the last frame read. The clip must hold one readable frame past the last position.
void MixPitchedMono(const float* clip, uint64_t& pos, uint64_t step, float gainL, float gainR, float* out,
                    int frames);

// `count` samples of `mix` into `out` through the limiter (past AudioMixer::kLimiterKnee samples bend
// towards full scale, which they never reach); `peak` rises to the largest magnitude seen (1 = full
// scale), `overs` counts the samples past full scale.
void LimitToPcm16(const float* mix, int count, int16_t* out, float& peak, int64_t& overs);

}  // namespace engine
