/*
 * Splits a count of seconds by integer division and remainder and formats the parts as clock text.
 * Hours are not folded into days, so 90061 seconds show 25 hours.
 */
#include "foundation/TimeText.h"

#include "foundation/Format.h"

namespace BK {

std::string TimeText::TimeToString(int seconds) {
    if (seconds <= 0) return "00:00:00";
    return Format("{0:d2}:{1:d2}:{2:d2}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

std::string TimeText::TimeToShortString(int seconds, bool showMinutes, bool showHours) {
    const int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    // The widest form that applies wins: 59 gives "59", 65 gives "01:05" and 3605 gives
    // "01:00:05", while 59 with showMinutes gives "00:59".
    if (seconds >= 3600 || showHours) return Format("{0:d2}:{1:d2}:{2:d2}", h, m, s);
    if (seconds % 3600 >= 60 || showMinutes) return Format("{0:d2}:{1:d2}", m, s);
    return Format("{0:d2}", s);
}

std::string TimeText::MillSecondTimeToShortString(float time) {
    // The argument is in seconds: 12.5 splits into 12 and 50 hundredths.
    const int whole = static_cast<int>(time);
    const int hundredths = static_cast<int>((time - static_cast<float>(whole)) * 100.0f);
    return Format("{0:d2}.{1:d2}", whole, hundredths);
}

std::string TimeText::TimeToString_Chinese(int seconds) {
    if (seconds <= 0) return "0秒";
    std::string out;
    // Parts that are zero are left out, so 3605 gives "1时5秒" and 3600 just "1时".
    if (seconds >= 3600) out += Format("{0}时", seconds / 3600);
    if (seconds % 3600 >= 60) out += Format("{0}分", seconds % 3600 / 60);
    if (seconds % 60 > 0) out += Format("{0}秒", seconds % 60);
    return out;
}

std::string TimeText::ConvertTimeStr(int seconds) {
    return Format("{0:D2}:{1:D2}:{2:D2}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

}  // namespace BK
