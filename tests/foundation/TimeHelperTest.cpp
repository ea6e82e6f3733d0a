/*
 * Checks time stamps, duration texts and calendar values against fixed results. Duration texts are
 * compared through one table, so a new format case needs only a new row. Where a result depends on
 * the running clock, the test brackets it between readings or allows a small difference instead of
 * expecting an exact value.
 */
#include "foundation/TimeHelper.h"

#include <gtest/gtest.h>

#include <chrono>

#include "foundation/DateTime.h"
#include "foundation/TimeText.h"

namespace {

TEST(TimeHelper, GetTimeStampIsMillisecondsSinceTheUnixEpoch) {
    using namespace std::chrono;
    // The stamp must lie between two clock readings taken around it; the extra millisecond at the
    // upper end tolerates a stamp that was rounded up.
    const long long before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const long long stamp = std::stoll(BK::TimeHelper::GetTimeStamp());
    const long long after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after + 1);
}

TEST(TimeHelper, DurationTexts) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // Hours do not wrap at a day: 90061 = 25 * 3600 + 60 + 1 gives 25:01:01. The short form drops
    // leading zero units unless a flag asks for minutes or hours, so 5 becomes 00:05 or 00:00:05.
    // Hundredths are cut, not rounded: 12.345 shows 12.34. The Chinese form leaves out zero units,
    // except that zero itself shows as seconds.
    const Case cases[] = {
        {BK::TimeHelper::ConvertTimeStr(0), "00:00:00"},
        {BK::TimeHelper::ConvertTimeStr(59), "00:00:59"},
        {BK::TimeHelper::ConvertTimeStr(3600), "01:00:00"},
        {BK::TimeHelper::ConvertTimeStr(90061), "25:01:01"},
        {BK::TimeHelper::ConvertTimeStr(360000), "100:00:00"},
        {BK::TimeText::TimeToString(0), "00:00:00"},
        {BK::TimeText::TimeToString(-5), "00:00:00"},
        {BK::TimeText::TimeToString(3725), "01:02:05"},
        {BK::TimeText::TimeToShortString(59, false, false), "59"},
        {BK::TimeText::TimeToShortString(60, false, false), "01:00"},
        {BK::TimeText::TimeToShortString(5, true, false), "00:05"},
        {BK::TimeText::TimeToShortString(5, false, true), "00:00:05"},
        {BK::TimeText::TimeToShortString(3725, false, false), "01:02:05"},
        {BK::TimeText::TimeToShortString(0, false, false), "00"},
        {BK::TimeText::MillSecondTimeToShortString(12.345f), "12.34"},
        {BK::TimeText::MillSecondTimeToShortString(3.5f), "03.50"},
        {BK::TimeText::TimeToString_Chinese(0), "0秒"},
        {BK::TimeText::TimeToString_Chinese(59), "59秒"},
        {BK::TimeText::TimeToString_Chinese(120), "2分"},
        {BK::TimeText::TimeToString_Chinese(3600), "1时"},
        {BK::TimeText::TimeToString_Chinese(3661), "1时1分1秒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(TimeHelper, WithoutATimeServiceTheRulesRunOnTheDeviceClock) {
    // The provider is shared by the whole process, so it is cleared to keep a manager from another
    // test out of these results.
    BK::TimeHelper::SetServiceProvider(nullptr);
    EXPECT_EQ(BK::TimeHelper::TimeToShortString(61), "01:01");
    // 86400 + 3661 is one day plus 1 h 1 min 1 s after the epoch; the InDay variant below drops
    // the time of day.
    EXPECT_EQ(BK::TimeHelper::GetDateTime(86400 + 3661).ToString(), "1970-01-02 01:01:01");
    EXPECT_EQ(BK::TimeHelper::GetDateTimeInDay(86400 + 3661).ToString(), "1970-01-02 00:00:00");
    EXPECT_EQ(BK::TimeHelper::GetTimeStamp(BK::DateTime::FromParts(2000, 1, 1)), 946684800);
    const int now = BK::TimeHelper::GetTimeStamp(BK::DateTime::Now());
    // The two readings may fall on either side of a second boundary, hence the tolerance of one.
    EXPECT_LE(std::abs(BK::TimeHelper::GetTimeStampInt() - now), 1);
}

TEST(DateTime, CalendarPartsAndFormats) {
    const BK::DateTime t = BK::DateTime::FromParts(2024, 2, 29, 9, 5, 3, 42);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.ToString("HH:mm:ss.fff"), "09:05:03.042");
    // Single-letter fields print without a leading zero, and quoted text is copied literally.
    EXPECT_EQ(t.ToString("yyyy/M/d 'at' H"), "2024/2/29 at 9");
    // 2024 is a leap year, so one day after 29 February is 1 March.
    EXPECT_EQ(t.AddSeconds(86400).ToString("yyyy-MM-dd"), "2024-03-01");
    EXPECT_EQ(t.Date().ToString(), "2024-02-29 00:00:00");
    EXPECT_EQ(BK::DateTime::FromParts(2023, 2, 31).Day(), 28) << "clamped into the month";
    EXPECT_DOUBLE_EQ(t.SecondsSince(t.Date()), 9 * 3600 + 5 * 60 + 3.042);
}

}  // namespace
