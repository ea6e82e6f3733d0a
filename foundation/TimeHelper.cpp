/*
 * Answers time questions through an installed service and computes them locally when there is
 * none. The forwarding calls ask the provider for the service each time, so it may appear or
 * vanish between calls and no pointer is kept. The text GetTimeStamp, ConvertTimeStr and
 * SecondsSinceEpoch bypass the service.
 */
#include "foundation/TimeHelper.h"

#include <chrono>
#include <cmath>

#include "foundation/TimeText.h"

namespace BK {

namespace {
TimeHelper::ServiceProvider g_provider = nullptr;

// Null covers both a provider that was not set and one that has no live service; callers fall back
// the same way for either.
ITimeService* Service() {
    return g_provider ? g_provider() : nullptr;
}
}  // namespace

void TimeHelper::SetServiceProvider(ServiceProvider provider) {
    g_provider = provider;
}

std::string TimeHelper::GetTimeStamp() {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    // Rounds to the nearest millisecond instead of truncating, so 1.6 ms counts as 2.
    return std::to_string(round<milliseconds>(since).count());
}

std::string TimeHelper::ConvertTimeStr(int time) {
    return TimeText::ConvertTimeStr(time);
}

DateTime TimeHelper::GetDateTimeInDay(int timeStamp) {
    // Goes through GetDateTime, so the day is that of the service's clock when one is live.
    return GetDateTime(timeStamp).Date();
}

int TimeHelper::SecondsSinceEpoch(const DateTime& dateTime) {
    // Subtracts in 64-bit ticks before dividing: midnight of 1970-01-02 gives 86400, and 1.5
    // seconds before the epoch gives -1.
    const std::int64_t seconds = (dateTime.ticks() - Epoch().ticks()) / DateTime::kTicksPerSecond;
    return static_cast<int>(seconds);
}

DateTime TimeHelper::GetDateTime(int timeStamp) {
    if (ITimeService* s = Service()) return s->GetDateTime(timeStamp);
    return Epoch().AddSeconds(timeStamp);
}

int TimeHelper::GetTimeStampInt() {
    if (ITimeService* s = Service()) return s->GetTimeStamp();
    return SecondsSinceEpoch(DateTime::Now());
}

int TimeHelper::GetTimeStamp(const DateTime& dateTime) {
    if (ITimeService* s = Service()) return s->GetTimeStamp(dateTime);
    return SecondsSinceEpoch(dateTime);
}

std::string TimeHelper::TimeToString(int v) {
    if (ITimeService* s = Service()) return s->TimeToString(v);
    return TimeText::TimeToString(v);
}

std::string TimeHelper::TimeToShortString(int v, bool showMinutes, bool showHours) {
    if (ITimeService* s = Service()) return s->TimeToShortString(v, showMinutes, showHours);
    return TimeText::TimeToShortString(v, showMinutes, showHours);
}

std::string TimeHelper::MillSecondTimeToShortString(float v) {
    if (ITimeService* s = Service()) return s->MillSecondTimeToShortString(v);
    return TimeText::MillSecondTimeToShortString(v);
}

std::string TimeHelper::TimeToString_Chinese(int v) {
    if (ITimeService* s = Service()) return s->TimeToString_Chinese(v);
    return TimeText::TimeToString_Chinese(v);
}

}  // namespace BK
