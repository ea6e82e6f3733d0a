#include "engine/audio/MixLoops.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "engine/audio/AudioMixer.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

constexpr float kFractionUnit = 1.0f / 16777216.0f;  // one step of the 24-bit fraction

// The bits of a float and back (std::bit_cast is missing from the browser build's library).
uint32_t BitsOf(float x) {
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

float FloatOf(uint32_t b) {
    float x;
    std::memcpy(&x, &b, sizeof x);
    return x;
}

// Past the knee the limiter bends samples towards full scale, which they never reach.
float Limit(float x) {
    const float a = std::fabs(x);
    if (a <= AudioMixer::kLimiterKnee) return x;
    constexpr float room = 1.0f - AudioMixer::kLimiterKnee;
    const float bent = AudioMixer::kLimiterKnee + room * std::tanh((a - AudioMixer::kLimiterKnee) / room);
    constexpr float ceiling = 32766.0f / 32767.0f;
    const float y = bent < ceiling ? bent : ceiling;
    return x < 0 ? -y : y;
}

}  // namespace

void MixPitchedMono(const float* clip, uint64_t& pos, uint64_t step, float gainL, float gainR, float* out,
                    int frames) {
    uint64_t p = pos;
    int i = 0;
#if defined(__SSE2__)
    // Four frames at a time: each frame's pair of neighbours in one 8-byte load, the fractions from
    // the low 32 bits of the positions (their wrap-around is the fraction's own), the result
    // duplicated into left/right pairs. The arithmetic is the scalar loop's, so the sums match it.
    if (frames >= 4) {
        const __m128 gains = _mm_setr_ps(gainL, gainR, gainL, gainR);
        const __m128 unit = _mm_set1_ps(kFractionUnit);
        __m128i low = _mm_setr_epi32(int(uint32_t(p)), int(uint32_t(p + step)), int(uint32_t(p + 2 * step)),
                                     int(uint32_t(p + 3 * step)));
        const __m128i low4 = _mm_set1_epi32(int(uint32_t(4 * step)));
        for (; i + 4 <= frames; i += 4) {
            const __m128i q0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(clip + (p >> 32)));
            const __m128i q1 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(clip + ((p + step) >> 32)));
            const __m128i q2 =
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(clip + ((p + 2 * step) >> 32)));
            const __m128i q3 =
                _mm_loadl_epi64(reinterpret_cast<const __m128i*>(clip + ((p + 3 * step) >> 32)));
            p += 4 * step;
            const __m128 q01 = _mm_castsi128_ps(_mm_unpacklo_epi64(q0, q1));  // a0 b0 a1 b1
            const __m128 q23 = _mm_castsi128_ps(_mm_unpacklo_epi64(q2, q3));  // a2 b2 a3 b3
            const __m128 a = _mm_shuffle_ps(q01, q23, _MM_SHUFFLE(2, 0, 2, 0));
            const __m128 b = _mm_shuffle_ps(q01, q23, _MM_SHUFFLE(3, 1, 3, 1));
            const __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(_mm_srli_epi32(low, 8)), unit);
            low = _mm_add_epi32(low, low4);
            const __m128 x = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), f));
            float* o = out + 2 * i;
            _mm_storeu_ps(o, _mm_add_ps(_mm_loadu_ps(o), _mm_mul_ps(_mm_unpacklo_ps(x, x), gains)));
            _mm_storeu_ps(o + 4, _mm_add_ps(_mm_loadu_ps(o + 4), _mm_mul_ps(_mm_unpackhi_ps(x, x), gains)));
        }
    }
#endif
    // The fraction from the top 24 bits of the position's 32, which converts as a signed integer.
    for (; i < frames; ++i) {
        const float* s = clip + (p >> 32);
        const float f = float(int32_t((p >> 8) & 0xFFFFFF)) * kFractionUnit;
        const float x = s[0] + (s[1] - s[0]) * f;
        out[2 * i] += x * gainL;
        out[2 * i + 1] += x * gainR;
        p += step;
    }
    pos = p;
}

void LimitToPcm16(const float* mix, int count, int16_t* out, float& peak, int64_t& overs) {
    // Spans whose loudest sample is under the knee pass unchanged: their largest magnitude is found on
    // the bits (non-negative floats order as integers, a NaN above them all, so it takes the bent path)
    // and lrint's rounding to nearest even is done by adding and taking away 1.5 * 2^23. A span with
    // any louder sample goes through the limiter sample by sample.
    constexpr int kSpan = 64;
    const uint32_t kneeBits = BitsOf(AudioMixer::kLimiterKnee);
    constexpr float kRound = 12582912.0f;
    static_assert(FLT_EVAL_METHOD == 0, "the rounding needs float sums rounded to float");
    for (int at = 0; at < count; at += kSpan) {
        const int n = std::min(kSpan, count - at);
        const float* x = mix + at;
        int16_t* o = out + at;
        uint32_t top = 0;
        for (int i = 0; i < n; ++i) {
            const uint32_t bits = BitsOf(x[i]) & 0x7FFFFFFFu;
            top = bits > top ? bits : top;
        }
        if (top <= kneeBits) {
            const float loudest = FloatOf(top);
            if (loudest > peak) peak = loudest;
            for (int i = 0; i < n; ++i) {
                const float y = x[i] * 32767.0f;
                o[i] = static_cast<int16_t>(static_cast<int32_t>((y + kRound) - kRound));
            }
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const float a = std::fabs(x[i]);
            if (a > peak) peak = a;
            if (a > 1.0f) ++overs;
            o[i] = static_cast<int16_t>(std::lrint(Limit(x[i]) * 32767.0f));
        }
    }
}

}  // namespace engine
