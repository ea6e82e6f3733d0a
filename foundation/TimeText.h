#pragma once
// Duration texts of the game's clocks ("01:02:05", "59", "12.34", "1时1分1秒"). The common timer
// manager formats through these, and the time helpers fall back on them when no manager is reachable.
#include <string>

namespace BK {

class TimeText {
public:
    // "{0:d2}:{1:d2}:{2:d2}" of hours, minutes, seconds; "00:00:00" for 0 or less.
    static std::string TimeToString(int seconds);
    // Hours shown from 3600 s or with showHours, minutes from 60 s or with showMinutes, else seconds.
    static std::string TimeToShortString(int seconds, bool showMinutes, bool showHours);
    // "{0:d2}.{1:d2}": whole seconds and hundredths, both truncated toward zero.
    static std::string MillSecondTimeToShortString(float time);
    // "{0}时" "{0}分" "{0}秒" parts, "0秒" for 0 or less.
    static std::string TimeToString_Chinese(int seconds);
    // "{0:D2}:{1:D2}:{2:D2}" of total hours (days included), minutes and seconds.
    static std::string ConvertTimeStr(int seconds);
};

}  // namespace BK
