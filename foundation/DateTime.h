#pragma once
// A calendar date and time of day without a time zone, to the 100 ns tick (year 1 to 9999).
// Used by the time helpers and the common timer manager for time stamps and their dates.
#include <cstdint>
#include <string>
#include <string_view>

namespace BK {

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400LL * kTicksPerSecond;

    constexpr DateTime() = default;  // 0001-01-01 00:00:00
    // Out-of-range parts are clamped into the calendar (month 1-12, day 1 to the month's last).
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    static constexpr DateTime FromTicks(std::int64_t ticks) { return DateTime(ticks); }
    // The device's local date and time.
    static DateTime Now();
    static DateTime UtcNow();

    std::int64_t ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(TimeOfDayTicks() / (3600 * kTicksPerSecond)); }
    int Minute() const { return static_cast<int>(TimeOfDayTicks() / (60 * kTicksPerSecond) % 60); }
    int Second() const { return static_cast<int>(TimeOfDayTicks() / kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(TimeOfDayTicks() / kTicksPerMillisecond % 1000); }
    // The same day at 00:00:00.
    DateTime Date() const { return DateTime(m_ticks - TimeOfDayTicks()); }

    DateTime AddSeconds(double seconds) const;
    DateTime AddTicks(std::int64_t ticks) const { return DateTime(m_ticks + ticks); }
    // Seconds from `earlier` to this (negative when this is earlier).
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(m_ticks - earlier.m_ticks) / kTicksPerSecond;
    }

    auto operator<=>(const DateTime&) const = default;

    // Custom date and time format: yyyy, MM, M, dd, d, HH, H, mm, m, ss, s, fff, ff, f; other
    // characters, and text in quotes, are copied. The default is "yyyy-MM-dd HH:mm:ss".
    std::string ToString(std::string_view format = "yyyy-MM-dd HH:mm:ss") const;

private:
    explicit constexpr DateTime(std::int64_t ticks) : m_ticks(ticks) {}
    std::int64_t TimeOfDayTicks() const {
        std::int64_t t = m_ticks % kTicksPerDay;
        return t < 0 ? t + kTicksPerDay : t;
    }

    std::int64_t m_ticks = 0;  // 100 ns since 0001-01-01 00:00:00
};

}  // namespace BK
