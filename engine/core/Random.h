#pragma once
// The one seeded random source of the game: every draw that shapes a run (stain scatter, particle
// spread, order numbers) comes from here, so a run's seed and input repeat it exactly. Its own
// generator (PCG32) and mappings, not the standard library's distributions, so a seed draws the
// same numbers on every platform and compiler.
#include <cstdint>

#include "engine/math/MathTypes.h"

namespace engine {

// An independent stream of numbers, e.g. one per particle system, seeded from the game's source.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // [0, 1)
    float Value();
    // [min, max)
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // [min, maxExclusive); min when the range is empty
    int Range(int min, int maxExclusive);
    // A point in the disc of radius 1, uniform over its area.
    Vector2 InsideUnitCircle();

private:
    uint64_t m_state = 0;
    uint64_t m_inc = 1;
};

class Random {
public:
    // Restarts the game's stream from `seed`.
    static void SetSeed(uint32_t seed);
    static uint32_t seed() { return s_seed; }
    // A seed from the operating system's entropy, for runs started without one.
    static uint32_t DrawSeed();

    static uint32_t NextU32() { return s_stream.NextU32(); }
    static float Value() { return s_stream.Value(); }
    static float Range(float min, float max) { return s_stream.Range(min, max); }
    static int Range(int min, int maxExclusive) { return s_stream.Range(min, maxExclusive); }
    static Vector2 InsideUnitCircle() { return s_stream.InsideUnitCircle(); }
    // A stream of its own for one user, drawn from the game's stream and mixed with `salt`.
    static RandomStream Fork(uint32_t salt);

private:
    static inline uint32_t s_seed = 0;
    static inline RandomStream s_stream{0};
};

}  // namespace engine
