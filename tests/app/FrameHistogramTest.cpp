// Frame-time quantiles in fixed memory: within the bucket ratio of the exact quantile, whatever the
// run's length, with values outside the range counted at its ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "app/FrameHistogram.h"

namespace {

using app::FrameHistogram;

// The vector comes by value, so nth_element reorders only a copy. The rank is rounded to the
// nearest index: four values at q 0.5 give floor(0.5 * 3 + 0.5) = 2, the third smallest. The
// vector must not be empty, since size() - 1 would wrap round.
double Exact(std::vector<double> v, double q) {
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(std::floor(q * (v.size() - 1) + 0.5)));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

TEST(FrameHistogram, QuantilesAreWithinTheBucketRatioOfTheExactOnes) {
    std::mt19937 rng(7);
    std::lognormal_distribution<double> frameMs(1.0, 0.8);  // mostly 1..10 ms, a long tail
    FrameHistogram h(0.001, 100000.0, 1.005);
    std::vector<double> all;
    for (int i = 0; i < 200000; ++i) {
        const double v = frameMs(rng);
        h.Add(v);
        all.push_back(v);
    }
    for (double q : {0.0, 0.01, 0.5, 0.9, 0.99, 1.0}) {
        const double exact = Exact(all, q);
        // The two checks pin the estimate from both sides: it may not exceed the exact value, and
        // one bucket ratio higher must pass it.
        EXPECT_LE(h.Quantile(q), exact) << "q " << q;
        EXPECT_GT(h.Quantile(q) * 1.005, exact) << "q " << q;
    }
    EXPECT_EQ(h.count(), 200000u);
}

TEST(FrameHistogram, FixedSizeEmptyAndOutOfRangeValues) {
    FrameHistogram h(0.001, 100000.0, 1.005);
    const size_t buckets = h.buckets();
    // Steps of 1.005 across a range of 1e8 take ln(1e8) / ln(1.005), about 3,694 buckets.
    EXPECT_LT(buckets, 4000u);
    EXPECT_EQ(h.Quantile(0.5), 0) << "nothing added";
    for (int i = 0; i < 1000000; ++i)
        h.Add(i % 3 == 0 ? 1e9 : (i % 3 == 1 ? -5.0 : std::nan("")));
    EXPECT_EQ(h.buckets(), buckets) << "a million frames add no memory";
    EXPECT_DOUBLE_EQ(h.Quantile(0.0), 0.001) << "below the range: the first bucket";
    EXPECT_GE(h.Quantile(1.0), 100000.0 / 1.005) << "above the range: the last bucket";
}

}  // namespace
