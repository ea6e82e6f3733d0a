#pragma once
// The framework's clock service: steps the countdown timers each frame, corrects them for time
// spent in the background, keeps a seedable wall-clock time stamp (whole seconds since 1970-01-01)
// and formats durations. A SceneSingleton; BK::TimeHelper forwards its time calls here.
#include <memory>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ITimeService.h"
#include "foundation/SceneSingleton.h"
#include "framework/CommonTimer.h"

class CommonTimeMgr : public BK::SceneSingleton<CommonTimeMgr>, public BK::ITimeService {
public:
    static constexpr int kSeedOffset = 28800;  // seconds (8 hours) added to a seeded time stamp

    // Seeds the clock once with a time stamp (seconds); later calls do nothing.
    void Init(int curTimeStamp);
    // Appends unless the timer is already in the list.
    void AddTimer(std::shared_ptr<CommonTimer> timer);
    void RemoveTimer(const std::shared_ptr<CommonTimer>& timer);
    // Advances the seeded time stamp by the real time since seeding.
    void UpdateDateTime();

    // The seeded time stamp, or that of the device's local date and time while unseeded.
    int GetTimeStamp() override;
    // Whole seconds from 1970-01-01 00:00:00 to `dateTime`, truncated toward zero.
    int GetTimeStamp(const BK::DateTime& dateTime) override;
    BK::DateTime GetDateTime(int timeStamp) override;
    std::string TimeToString(int seconds) override;
    std::string TimeToShortString(int seconds, bool showMinutes, bool showHours) override;
    std::string MillSecondTimeToShortString(float time) override;
    std::string TimeToString_Chinese(int seconds) override;

    // Steps every timer (also those added during the pass), then drops the finished ones.
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    const std::vector<std::shared_ptr<CommonTimer>>& timers() const { return m_timers; }
    bool initialised() const { return m_init; }

    const std::string zeroSeconds1 = "00:00:00";
    const std::string zeroSecondsChinese = "0秒";

private:
    std::vector<std::shared_ptr<CommonTimer>> m_timers;
    bool m_isGamePause = false;
    float m_pauseTime = 0;  // real seconds since start-up when the app went to the background
    bool m_init = false;
    int m_startTimeStamp = 0;
    float m_startTime = 0;  // real seconds since start-up when seeded
    BK::DateTime m_startDateTime = BK::DateTime::FromParts(1970, 1, 1);
    int m_nowTimeStamp = 0;
};
