/*
 * Passes game reports to a list of adapters in the order they were added. Awake fills the list
 * through AddSdk; while it is empty, reports are only logged. Level reports are logged first and
 * then checked by PassesLevelGuard, so a dropped one still shows in the log. FanOut calls the
 * adapters one after another within the caller's call. Exceptions are caught both when an adapter
 * is made and when it handles a report.
 */
#include "services/analytics/AnalyticsSDKManager.h"

#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "foundation/Debugger.h"
#include "services/analytics/AttributionSDK.h"
#include "services/analytics/GameStatsSDK.h"
#include "services/analytics/RegionalStatsSDK.h"
#include "services/analytics/SocialSDK.h"

HUEWAVE_COMPONENT(AnalyticsSDKManager, "AnalyticsSDKManager");

namespace {
// How a thrown value that is not a std::exception shows in the log.
constexpr const char* kUnknownError = "an exception of unknown type";
}  // namespace

bool AnalyticsSDKManager::AddSdk(const std::string& name,
                                 const std::function<std::unique_ptr<AnalyticsSDKBase>()>& make) {
    try {
        // make() finishes before the list changes, so a throw from the adapter's constructor or
        // its Init leaves m_sdks as it was and no half-started adapter receives reports.
        m_sdks.push_back(make());
        return true;
    } catch (const std::exception& e) {
        BK::Debugger::LogError("[Brelko] Analytics SDK {0} could not be added: {1}", name, e);
    } catch (...) {
        BK::Debugger::LogError("[Brelko] Analytics SDK {0} could not be added: {1}", name, kUnknownError);
    }
    return false;
}

void AnalyticsSDKManager::Awake() {
    // The lambda delays construction and Init until AddSdk is inside its try block; calling Make
    // directly here would let its exceptions escape. The result is ignored, so start-up goes on
    // with the adapters that succeeded.
    AddSdk("RegionalStatsSDK", [] { return AnalyticsSDKBase::Make<RegionalStatsSDK>(); });
    AddSdk("GameStatsSDK", [] { return AnalyticsSDKBase::Make<GameStatsSDK>(); });
    AddSdk("AttributionSDK", [] { return AnalyticsSDKBase::Make<AttributionSDK>(); });
    AddSdk("SocialSDK", [] { return AnalyticsSDKBase::Make<SocialSDK>(); });
}

// The same callable runs once per adapter, so it must not move its captures away, or later
// adapters would get emptied values.
template <class F>
void AnalyticsSDKManager::FanOut(F&& report) {
    // One failing adapter is logged and skipped, so the report still reaches the others and the
    // caller's flow goes on.
    for (const auto& sdk : m_sdks) {
        try {
            report(*sdk);
        } catch (const std::exception& e) {
            BK::Debugger::LogException(e);
        } catch (...) {
            BK::Debugger::LogError("[Brelko] Analytics SDK {0} failed a report: {1}", sdk->ToString(),
                                   kUnknownError);
        }
    }
}

// Accepts 1 to 50, both included: 0 and -3 are dropped as an unknown level, 51 as beyond the
// reported range, each with its own log line.
bool AnalyticsSDKManager::PassesLevelGuard(const char* operation, int idx) {
    if (idx <= 0) {
        BK::Debugger::LogDebug("[Brelko] {0} 没有通过StartGame进入游戏，不知道关卡索引", operation);
        return false;
    }
    if (idx > kMaxReportedLevel) {
        BK::Debugger::LogDebug("[Brelko] {0} 关卡数据过多，超出统计范围", operation);
        return false;
    }
    return true;
}

void AnalyticsSDKManager::Init() {
    BK::Debugger::LogDebug("[Brelko] AnalyticsSDKManager初始化");
}

void AnalyticsSDKManager::SetAccount(const std::string& accountID, const std::string& accountName,
                                     const std::string& serverName, const std::string& loginPlatform) {
    FanOut([&](AnalyticsSDKBase& s) { s.SetAccount(accountID, accountName, serverName, loginPlatform); });
}

void AnalyticsSDKManager::GameStart() {
    BK::Debugger::LogDebug("[Brelko] 游戏开始!!");
    FanOut([](AnalyticsSDKBase& s) { s.OnGameStart(); });
}

void AnalyticsSDKManager::LevelStart(int idx) {
    BK::Debugger::LogDebug("[Brelko] 进入关卡!! level idx = {0}", idx);
    if (!PassesLevelGuard("LevelStart", idx)) return;
    // Adapters take the level as text, so it is converted once for all of them: 12 becomes "12".
    // Capturing it by reference works because FanOut finishes before this method returns.
    const std::string level = std::to_string(idx);
    FanOut([&](AnalyticsSDKBase& s) { s.OnLevelStart(level); });
}

void AnalyticsSDKManager::LevelComplete(int idx, int score) {
    BK::Debugger::LogDebug("[Brelko] 关卡胜利!! level idx = {0} score = {1}", idx, score);
    if (!PassesLevelGuard("LevelComplete", idx)) return;
    const std::string level = std::to_string(idx);
    FanOut([&](AnalyticsSDKBase& s) { s.OnLevelCompleted(level, score); });
}

void AnalyticsSDKManager::LevelFail(int idx) {
    BK::Debugger::LogDebug("[Brelko] 关卡失败!! level idx = {0}", idx);
    if (!PassesLevelGuard("LevelFail", idx)) return;
    const std::string level = std::to_string(idx);
    FanOut([&](AnalyticsSDKBase& s) { s.OnLevelFailed(level); });
}

void AnalyticsSDKManager::AdBegin(const std::string& adScene) {
    BK::Debugger::LogDebug("[Brelko] 开始播放广告 adScene = {0}", adScene);
    // The facade is given just the scene, so reason and SDK name go out as empty strings; the
    // default event still carries their keys, ad_reason and ad_sdk.
    FanOut([&](AnalyticsSDKBase& s) { s.OnAdBegin(adScene, "", ""); });
}

void AnalyticsSDKManager::AdSuccess(const std::string& adScene) {
    BK::Debugger::LogDebug("[Brelko] 广告播放结束 adScene = {0}", adScene);
    FanOut([&](AnalyticsSDKBase& s) { s.OnAdFinished(adScene, ""); });
}

void AnalyticsSDKManager::AdFail(const std::string& adScene) {
    BK::Debugger::LogDebug("[Brelko] 广告播放失败 adScene = {0}", adScene);
    FanOut([&](AnalyticsSDKBase& s) { s.OnAdFailed(adScene, "", ""); });
}

void AnalyticsSDKManager::AdClick(const std::string& adScene) {
    BK::Debugger::LogDebug("[Brelko] 点击广告详情页 adScene = {0}", adScene);
    FanOut([&](AnalyticsSDKBase& s) { s.OnAdClicked(adScene, ""); });
}

void AnalyticsSDKManager::ShopOpen() {
    BK::Debugger::LogDebug("[Brelko] 打开商城界面");
    FanOut([](AnalyticsSDKBase& s) { s.OnShopOpened(); });
}

void AnalyticsSDKManager::CustomEvent(const std::string& eventID, const CustomEventArgsList* args) {
    if (eventID.empty()) return;
    BK::Debugger::LogDebug("[Brelko] 自定义事件 事件名称 = {0}, 事件参数 = {1}", eventID,
                           EventArgsToString(args));
    // args is passed on as it came, null included, because GetEventArgsDictionary treats a missing
    // list differently from an empty one.
    FanOut([&](AnalyticsSDKBase& s) { s.CustomEvent(eventID, args); });
}

// Null and an empty list both give an empty string, so the log does not tell them apart. The
// trailing spaces separate entries and also follow the last one.
std::string AnalyticsSDKManager::EventArgsToString(const CustomEventArgsList* args) {
    std::string out;
    if (!args) return out;
    for (const CustomEventArgs& arg : *args)
        out +=
            BK::Format("参数名:{0}  参数：{1}    ", arg.m_evtKey, CustomEventArgs::ValueText(arg.m_evtValue));
    return out;
}
