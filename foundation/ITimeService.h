#pragma once
// The clock service the time helpers forward to. The common timer manager implements it and
// installs a provider, so that the foundation does not depend on the framework above it.
#include <string>

#include "foundation/DateTime.h"

namespace BK {

class ITimeService {
public:
    virtual ~ITimeService() = default;
    virtual DateTime GetDateTime(int timeStamp) = 0;
    virtual int GetTimeStamp() = 0;
    virtual int GetTimeStamp(const DateTime& dateTime) = 0;
    virtual std::string TimeToString(int seconds) = 0;
    virtual std::string TimeToShortString(int seconds, bool showMinutes, bool showHours) = 0;
    virtual std::string MillSecondTimeToShortString(float time) = 0;
    virtual std::string TimeToString_Chinese(int seconds) = 0;
};

}  // namespace BK
