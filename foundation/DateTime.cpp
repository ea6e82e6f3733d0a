/*
 * Converts between a tick count and calendar parts by way of a day number. Parts go through
 * DaysFromCivil into ticks; the date getters and ToString come back through CivilOf and
 * CivilFromDays. Both day formulas count from 1970-01-01, so kEpochDays shifts them to the year 1
 * origin of the ticks.
 */
#include "foundation/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace BK {

namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts January and February to the previous year, which puts the leap day last, where it
    // shifts no other month. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

// Inverse of DaysFromCivil. Day 0 gives era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// January 1; the (m <= 2) term turns 1969 back into 1970.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// Days from 0001-01-01 to 1970-01-01.
const std::int64_t kEpochDays = -DaysFromCivil(1, 1, 1);

int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

Civil CivilOf(std::int64_t ticks) {
    std::int64_t days = ticks / DateTime::kTicksPerDay;
    // Division truncates toward zero, so a negative count with a remainder needs one more day
    // back: tick -1 belongs to day -1, not day 0.
    if (ticks % DateTime::kTicksPerDay < 0) --days;
    return CivilFromDays(days - kEpochDays);
}

DateTime FromUnixMicros(std::int64_t micros) {
    return DateTime::FromTicks(kEpochDays * DateTime::kTicksPerDay + micros * 10);
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Needs year and month clamped first: 2023-02-31 becomes 2023-02-28. The time parts are not
    // clamped but carry over, so hour 25 lands at 01:00 on the next day.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochDays;
    const std::int64_t seconds = days * 86400 + hour * 3600LL + minute * 60LL + second;
    return DateTime(seconds * kTicksPerSecond + millisecond * kTicksPerMillisecond);
}

DateTime DateTime::UtcNow() {
    using namespace std::chrono;
    return FromUnixMicros(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
}

DateTime DateTime::Now() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const std::int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    // Shifting the UTC count by the zone offset makes the ticks read as local wall-clock time; two
    // hours east of UTC, tm_gmtoff is 7200.
    return FromUnixMicros(micros + static_cast<std::int64_t>(local.tm_gmtoff) * 1'000'000);
}

int DateTime::Year() const {
    return static_cast<int>(CivilOf(m_ticks).year);
}
int DateTime::Month() const {
    return static_cast<int>(CivilOf(m_ticks).month);
}
int DateTime::Day() const {
    return static_cast<int>(CivilOf(m_ticks).day);
}

// A step below half a millisecond is lost: 0.0004 s rounds to 0 ms. AddTicks takes finer steps.
DateTime DateTime::AddSeconds(double seconds) const {
    // Whole milliseconds, rounded, as a calendar clock adds seconds.
    const double ms = std::round(seconds * 1000.0);
    return DateTime(m_ticks + static_cast<std::int64_t>(ms) * kTicksPerMillisecond);
}

std::string DateTime::ToString(std::string_view format) const {
    const Civil c = CivilOf(m_ticks);
    std::string out;
    // Pads with zeros but never cuts: 5 at width 2 gives 05, 13 at width 1 gives 13.
    auto number = [&out](std::int64_t v, size_t width) {
        std::string s = std::to_string(v);
        if (s.size() < width) out.append(width - s.size(), '0');
        out += s;
    };
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch)
            ++run;
        switch (ch) {
            case 'y':
                number(run == 2 ? c.year % 100 : c.year, run);
                break;
            case 'M':
                number(c.month, std::min<size_t>(run, 2));
                break;
            case 'd':
                number(c.day, std::min<size_t>(run, 2));
                break;
            case 'H':
                number(Hour(), std::min<size_t>(run, 2));
                break;
            case 'm':
                number(Minute(), std::min<size_t>(run, 2));
                break;
            case 's':
                number(Second(), std::min<size_t>(run, 2));
                break;
            case 'f': {
                // Adding one full second keeps the leading zeros: 5 ms is 50000 ticks, 10050000
                // after the sum and 0050000 without its first digit, so fff gives 005.
                std::string frac =
                    std::to_string(TimeOfDayTicks() % kTicksPerSecond + kTicksPerSecond).substr(1);
                out += frac.substr(0, std::min<size_t>(run, 7));
                break;
            }
            case '\'':
            case '"': {
                size_t end = format.find(ch, i + 1);
                // An unclosed quote takes the rest of the format; i then passes the end and the
                // loop stops.
                if (end == std::string_view::npos) end = format.size();
                out.append(format.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            default:
                out.append(run, ch);
                break;
        }
        i += run;
    }
    return out;
}

}  // namespace BK
