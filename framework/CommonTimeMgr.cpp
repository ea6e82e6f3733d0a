/*
 * Keeps a time stamp and steps a list of shared countdown timers. Each Update first refreshes the
 * stamp, then runs the timers, then drops the finished ones. A pause followed by regained focus
 * measures the time away and passes it to each timer. Text formatting is handed on to
 * BK::TimeText.
 */
#include "framework/CommonTimeMgr.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "foundation/TimeHelper.h"
#include "foundation/TimeText.h"

HUEWAVE_COMPONENT(CommonTimeMgr, "CommonTimeMgr");

namespace {
// Runs during static initialisation. The lambda asks for the instance when it is called, so no
// pointer to it is stored here.
const bool s_serviceInstalled = [] {
    BK::TimeHelper::SetServiceProvider([]() -> BK::ITimeService* { return CommonTimeMgr::Instance(); });
    return true;
}();
}  // namespace

void CommonTimeMgr::Init(int curTimeStamp) {
    if (m_init) return;
    m_init = true;
    m_startTimeStamp = m_nowTimeStamp = curTimeStamp + kSeedOffset;
    m_startTime = engine::Time::realtimeSinceStartup();
    UpdateDateTime();
}

void CommonTimeMgr::AddTimer(std::shared_ptr<CommonTimer> timer) {
    // Null is refused because Update calls through each entry unchecked.
    if (!timer || std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end()) return;
    m_timers.push_back(std::move(timer));
}

void CommonTimeMgr::RemoveTimer(const std::shared_ptr<CommonTimer>& timer) {
    auto it = std::find(m_timers.begin(), m_timers.end(), timer);
    if (it != m_timers.end()) m_timers.erase(it);
}

void CommonTimeMgr::UpdateDateTime() {
    if (!m_init) return;
    // Counted from the seeding moment rather than summed per frame, so dropped fractions don't
    // pile up: seeded at 10.0 and read at 12.75, it adds 2.
    m_nowTimeStamp = m_startTimeStamp + static_cast<int>(engine::Time::realtimeSinceStartup() - m_startTime);
}

int CommonTimeMgr::GetTimeStamp() {
    // Zero means that no stamp has been set yet.
    if (m_nowTimeStamp != 0) return m_nowTimeStamp;
    return GetTimeStamp(BK::DateTime::Now());
}

int CommonTimeMgr::GetTimeStamp(const BK::DateTime& dateTime) {
    return static_cast<int>((dateTime.ticks() - m_startDateTime.ticks()) / BK::DateTime::kTicksPerSecond);
}

BK::DateTime CommonTimeMgr::GetDateTime(int timeStamp) {
    return m_startDateTime.AddSeconds(timeStamp);
}

std::string CommonTimeMgr::TimeToString(int seconds) {
    if (seconds <= 0) return zeroSeconds1;
    return BK::TimeText::TimeToString(seconds);
}

std::string CommonTimeMgr::TimeToShortString(int seconds, bool showMinutes, bool showHours) {
    return BK::TimeText::TimeToShortString(seconds, showMinutes, showHours);
}

std::string CommonTimeMgr::MillSecondTimeToShortString(float time) {
    return BK::TimeText::MillSecondTimeToShortString(time);
}

std::string CommonTimeMgr::TimeToString_Chinese(int seconds) {
    if (seconds <= 0) return zeroSecondsChinese;
    return BK::TimeText::TimeToString_Chinese(seconds);
}

void CommonTimeMgr::Update() {
    UpdateDateTime();
    // Goes by index and reads the size again on each turn, because a callback may add a timer and
    // reallocate the vector, which would invalidate iterators.
    for (size_t i = 0; i < m_timers.size(); ++i) {
        // Held here: a callback may remove its own timer from the list.
        std::shared_ptr<CommonTimer> timer = m_timers[i];
        timer->Update();
    }
    std::erase_if(m_timers, [](const std::shared_ptr<CommonTimer>& t) { return t->finished(); });
}

void CommonTimeMgr::OnApplicationPause(bool paused) {
    // Only the start of a pause is noted; the way back is handled by OnApplicationFocus.
    if (!paused) return;
    m_isGamePause = true;
    m_pauseTime = engine::Time::realtimeSinceStartup();
}

void CommonTimeMgr::OnApplicationFocus(bool focused) {
    // Focus gained without a noted pause changes nothing, and clearing the flag makes each pause
    // count once.
    if (!focused || !m_isGamePause) return;
    m_isGamePause = false;
    const float background = engine::Time::realtimeSinceStartup() - m_pauseTime;
    // Works on a copy, since a foreground callback may add or remove timers. The shared pointers
    // also keep a removed timer alive until the loop ends.
    const std::vector<std::shared_ptr<CommonTimer>> timers = m_timers;
    for (const auto& t : timers)
        t->OnGameRunInForeground(background);
    m_pauseTime = 0;
}
