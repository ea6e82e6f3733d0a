/*
 * Turns a seed into a repeatable number stream: NextU32 advances the state one step and the float,
 * integer and disc mappings draw from it, so changing how many draws a call takes shifts every
 * later result of that stream.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <random>

namespace engine {

namespace {
// Spreads a small seed over all 64 bits, so seeds 1 and 2 start far apart.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
}  // namespace

void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    m_state = SplitMix64(x);
    m_inc = SplitMix64(x) | 1u;
}

uint32_t RandomStream::NextU32() {
    const uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask makes the left shift 0 when rot is 0, where a shift by 32 would be undefined.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float RandomStream::Value() {
    // The top 24 bits: every value is exact in a float and below 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Takes the high half of the draw times span: for Range(0, 10) a draw of 0x80000000 gives 5.
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

Vector2 RandomStream::InsideUnitCircle() {
    const float r = std::sqrt(Value());
    const float a = Value() * 6.2831853f;
    return Vector2(r * std::cos(a), r * std::sin(a));
}

void Random::SetSeed(uint32_t seed) {
    s_seed = seed;
    s_stream.Seed(seed);
}

uint32_t Random::DrawSeed() {
    std::random_device rd;
    return rd();
}

RandomStream Random::Fork(uint32_t salt) {
    const uint64_t hi = NextU32();
    // The draw fills the upper half and salt the lower; each fork uses up one draw of the game's
    // stream, so the order of forks matters.
    return RandomStream((hi << 32) ^ salt);
}

}  // namespace engine
