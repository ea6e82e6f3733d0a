/*
 * Checks that random draws can be repeated from a seed and stay within their ranges. The shared
 * generator is seeded anew before each sequence drawn from it, so no result hangs on earlier
 * draws, while the range test uses a stream of its own. Forked streams are compared with each
 * other and across seeds.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

std::vector<uint32_t> Draw(uint32_t seed, int n) {
    engine::Random::SetSeed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(engine::Random::NextU32());
    return out;
}

}  // namespace

TEST(Random, ASeedRepeatsItsDrawsAndNeighbouringSeedsDiffer) {
    EXPECT_EQ(Draw(7, 64), Draw(7, 64));
    EXPECT_NE(Draw(7, 64), Draw(8, 64));
    EXPECT_NE(Draw(0, 64), Draw(1, 64));
    engine::Random::SetSeed(42);
    EXPECT_EQ(engine::Random::seed(), 42u);
    // Pinned numbers: a seed draws the same everywhere and in every later build, so a recording
    // made today still replays.
    EXPECT_EQ(Draw(1, 3), (std::vector<uint32_t>{1299187792, 2962700197, 1071401340}));
}

TEST(Random, DrawsStayInTheirRanges) {
    engine::RandomStream s(3);
    std::set<int> ints;
    for (int i = 0; i < 2000; ++i) {
        const float v = s.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const float r = s.Range(-2.0f, 3.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LT(r, 3.0f);
        // The upper end is left out, so Range(-1, 2) yields -1, 0 and 1. Collecting 2000 draws in
        // a set shows both that each of them turns up and that 2 does not.
        ints.insert(s.Range(-1, 2));
        const engine::Vector2 p = s.InsideUnitCircle();
        // The small allowance covers rounding in the squares of a point near the rim.
        ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-5f);
    }
    EXPECT_EQ(ints, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(s.Range(5, 5), 5);  // an empty range gives its start
    EXPECT_EQ(s.Range(5, 1), 5);
}

TEST(Random, ForkedStreamsDifferFromEachOtherAndRepeatWithTheSeed) {
    auto forks = [](uint32_t seed) {
        engine::Random::SetSeed(seed);
        // Both forks get the same argument, so that cannot be what makes them differ. a is forked
        // before b, and the braces below draw in written order, which puts a's two numbers in the
        // first half.
        engine::RandomStream a = engine::Random::Fork(1), b = engine::Random::Fork(1);
        return std::vector<uint32_t>{a.NextU32(), a.NextU32(), b.NextU32(), b.NextU32()};
    };
    const std::vector<uint32_t> one = forks(9);
    EXPECT_EQ(one, forks(9));
    EXPECT_NE(std::vector<uint32_t>(one.begin(), one.begin() + 2),
              std::vector<uint32_t>(one.begin() + 2, one.end()));
    EXPECT_NE(one, forks(10));
}
