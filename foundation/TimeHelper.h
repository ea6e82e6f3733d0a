#pragma once
// Time stamps and time texts for the framework: order IDs and record creation use GetTimeStamp;
// the other calls forward to the common timer manager (through an installed ITimeService).
#include <string>

#include "foundation/DateTime.h"
#include "foundation/ITimeService.h"

namespace BK {

class TimeHelper {
public:
    // Milliseconds since 1970-01-01 00:00:00 UTC as decimal text.
    static std::string GetTimeStamp();
    // "{0:D2}:{1:D2}:{2:D2}" of total hours, minutes and seconds: 90061 gives "25:01:01".
    static std::string ConvertTimeStr(int time);
    // The date (time of day zero) of GetDateTime(timeStamp).
    static DateTime GetDateTimeInDay(int timeStamp);

    // Forwarded to the time service unchanged. Without one (not installed, or none during
    // shut-down) the same rules run here on the device's local clock.
    static DateTime GetDateTime(int timeStamp);
    static int GetTimeStampInt();
    static int GetTimeStamp(const DateTime& dateTime);
    static std::string TimeToString(int v);
    static std::string TimeToShortString(int v, bool showMinutes, bool showHours);
    static std::string TimeToShortString(int v) { return TimeToShortString(v, false, false); }
    static std::string MillSecondTimeToShortString(float v);
    static std::string TimeToString_Chinese(int v);

    // Installed by the common timer manager; returns the live service or null.
    using ServiceProvider = ITimeService* (*)();
    static void SetServiceProvider(ServiceProvider provider);

    // The epoch of all second time stamps.
    static DateTime Epoch() { return DateTime::FromParts(1970, 1, 1); }
    // Whole seconds from the epoch to `dateTime`, truncated toward zero.
    static int SecondsSinceEpoch(const DateTime& dateTime);
};

}  // namespace BK
