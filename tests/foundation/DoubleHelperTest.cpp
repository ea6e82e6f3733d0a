/*
 * Checks the short texts for large numbers (three significant digits and a suffix for each power
 * of 1000), the suffix table behind them, rounding to significant digits, and parsing.
 */
#include "foundation/DoubleHelper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(DoubleHelper, CompactTextsOfNumbers) {
    struct Case {
        double num;
        const char* text;
    };
    // Rounding comes before the choice of suffix: 999999 becomes 1000000 at three digits and so
    // prints as 1M. Past the last suffix the number itself grows, so 1e249 is 1000cz.
    const Case cases[] = {
        {0, "0"},        {999, "999"},        {999.4, "999"}, {999999, "1M"},    {1000, "1K"},
        {1234, "1.23K"}, {12345678, "12.3M"}, {1e15, "1aa"},  {-1500, "-1.5K"},  {0.5, "0.5"},
        {1e12, "1T"},    {2.5e18, "2.5ab"},   {1e246, "1cz"}, {1e249, "1000cz"}, {-0.25, "-0.25"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BK::DoubleHelper::ToString(c.num), c.text) << c.num;
    EXPECT_EQ(BK::DoubleHelper::ToString(1500), "1.5K");
    EXPECT_EQ(BK::DoubleHelper::ToString(1234.0f), "1.23K");
}

TEST(DoubleHelper, SuffixTableRunsFromThousandsToCz) {
    // Entry i stands for 1000 to the power i + 1: entry 4, "aa", is 1e15 and entry 81, "cz", is
    // 1e246.
    const auto& s = BK::DoubleHelper::suffixes();
    EXPECT_EQ(s[0], "K");
    EXPECT_EQ(s[3], "T");
    EXPECT_EQ(s[4], "aa");
    EXPECT_EQ(s[29], "az");
    EXPECT_EQ(s[30], "ba");
    EXPECT_EQ(s[81], "cz");
}

TEST(DoubleHelper, RoundKeepsSignificantDigitsWithoutSign) {
    // The result is the magnitude, so a caller who needs the sign has to restore it.
    EXPECT_DOUBLE_EQ(BK::DoubleHelper::Round(-1234.5, 2), 1200);
    EXPECT_DOUBLE_EQ(BK::DoubleHelper::Round(0.012345, 3), 0.0123);
    EXPECT_DOUBLE_EQ(BK::DoubleHelper::Round(0, 3), 0);
}

TEST(DoubleHelper, ToDoubleParsesOrThrows) {
    EXPECT_DOUBLE_EQ(BK::DoubleHelper::ToDouble(" 1,234.5 "), 1234.5);
    EXPECT_DOUBLE_EQ(BK::DoubleHelper::ToDouble("-2e3"), -2000);
    EXPECT_DOUBLE_EQ(BK::DoubleHelper::ToDouble("+0.25"), 0.25);
    for (const char* bad : {"", "abc", "1.2.3", "12x"})
        EXPECT_THROW(BK::DoubleHelper::ToDouble(bad), std::invalid_argument) << bad;
}

}  // namespace
