/*
 * Default reports shared by the analytics adapters: most pack their arguments into a key/value
 * list and hand it, with an event name, to the adapter's CustomEvent. Reports without parameters
 * pass null, and SetAccount and OnRequestPurchase do nothing unless overridden. An adapter can
 * turn the list into SDK parameters with GetEventArgsDictionary, and build order numbers with
 * MakeOrderID. Event names and keys are what the SDK receives, so changing one changes the
 * reported data.
 */
#include "services/analytics/AnalyticsSDKBase.h"

#include "engine/core/Random.h"
#include "foundation/Debugger.h"
#include "foundation/TimeHelper.h"

void AnalyticsSDKBase::LogAdded(const AnalyticsSDKBase& sdk) {
    // SDK identifiers are public (every build ships them), so the line names the one in use.
    BK::Debugger::LogDebug("[Brelko] 添加数据分析SDK：{0}, SDK ID：{1}", sdk.ToString(), sdk.m_sdkID);
}

// Empty rather than pure virtual, so an adapter whose SDK has no notion of accounts need not
// override it.
void AnalyticsSDKBase::SetAccount(const std::string&, const std::string&, const std::string&,
                                  const std::string&) {}

void AnalyticsSDKBase::OnGameStart() {
    // Null means no parameters at all, which GetEventArgsDictionary keeps distinct from an empty
    // list.
    CustomEvent("GameStart", nullptr);
}

void AnalyticsSDKBase::OnLevelStart(const std::string& idx) {
    // The list lives on this stack frame, here and in the other reports, so an adapter that sends
    // later must copy it before CustomEvent returns.
    const CustomEventArgsList args{{"level", idx}};
    CustomEvent("LevelStart", &args);
}

void AnalyticsSDKBase::OnLevelCompleted(const std::string& idx, int score) {
    // The level goes out as text but the score as a number; OnLevelUp sends its level as a number
    // too.
    const CustomEventArgsList args{{"level", idx}, {"score", score}};
    CustomEvent("LevelCompleted", &args);
}

void AnalyticsSDKBase::OnLevelFailed(const std::string& idx) {
    const CustomEventArgsList args{{"level", idx}};
    CustomEvent("LevelFailed", &args);
}

void AnalyticsSDKBase::OnAdBegin(const std::string& adScene, const std::string& reason,
                                 const std::string& adSDKName) {
    const CustomEventArgsList args{{"ad_scene", adScene}, {"ad_reason", reason}, {"ad_sdk", adSDKName}};
    CustomEvent("ad_begin", &args);
}

void AnalyticsSDKBase::OnAdFinished(const std::string& adScene, const std::string& adSDKName) {
    const CustomEventArgsList args{{"ad_scene", adScene}, {"ad_sdk", adSDKName}};
    CustomEvent("ad_finished", &args);
}

void AnalyticsSDKBase::OnAdFailed(const std::string& adScene, const std::string& failedReason,
                                  const std::string& adSDKName) {
    const CustomEventArgsList args{
        {"ad_scene", adScene}, {"failed_reason", failedReason}, {"ad_sdk", adSDKName}};
    CustomEvent("ad_failed", &args);
}

void AnalyticsSDKBase::OnAdClicked(const std::string& adScene, const std::string& sdkName) {
    const CustomEventArgsList args{{"ad_scene", adScene}, {"ad_sdk", sdkName}};
    CustomEvent("ad_click", &args);
}

void AnalyticsSDKBase::OnRewardAdFinished() {
    CustomEvent("adv_show_success", nullptr);
}

void AnalyticsSDKBase::OnIntersitialAdFinished() {
    CustomEvent("adi_show_success", nullptr);
}

void AnalyticsSDKBase::OnShopOpened() {
    CustomEvent("shop_open", nullptr);
}

void AnalyticsSDKBase::OnUnlockItem(const std::string& itemID) {
    const CustomEventArgsList args{{"itme_id", itemID}};
    CustomEvent("unlock_item", &args);
}

// The reward ID is dropped: the event counts clicks without telling which reward was asked for.
// GetWinGameReward does the same.
void AnalyticsSDKBase::GetMainHomeTimeReward(int) {
    CustomEvent("click_mainhome_reward_ad", nullptr);
}

void AnalyticsSDKBase::GetWinGameReward(int) {
    CustomEvent("click_win_game_reward_ad", nullptr);
}

void AnalyticsSDKBase::OnLevelUp(int level) {
    const CustomEventArgsList args{{"level", level}};
    CustomEvent("level_up", &args);
}

void AnalyticsSDKBase::OnUpgrade(const std::string& upgradeItem, const ObjItem& spendItem) {
    // The spent item is passed whole as one value, not split into separate parameters.
    const CustomEventArgsList args{{"upgrade item", upgradeItem}, {"spend item", spendItem}};
    CustomEvent("upgrade", &args);
}

// For example, the pairs level=3, an empty key, and level=4 give the single entry level=3 and one
// logged error. A list that is empty, or has only empty keys, still gives a present but empty set.
std::optional<sdk::EventParams> AnalyticsSDKBase::GetEventArgsDictionary(const CustomEventArgsList* args) {
    if (!args) return std::nullopt;
    sdk::EventParams params;
    for (const CustomEventArgs& arg : *args) {
        if (arg.m_evtKey.empty()) continue;
        if (!params.Add(arg.m_evtKey, arg.m_evtValue))
            BK::Debugger::LogError(
                "[Brelko] Analytics event parameter {0} is given twice; the first value is kept",
                arg.m_evtKey);
    }
    return params;
}

std::string AnalyticsSDKBase::MakeOrderID(const std::string& prefix) {
    // The game's seeded source, not a clock-seeded generator of its own: a replay draws the same number.
    const int suffix = engine::Random::Range(0, 100);
    // With prefix 10001, time stamp 1700000000000 and a draw of 42 the result is
    // "10001-1700000000000-42". The draw is not padded, so the length varies. Each call also
    // advances the shared random source, which shifts later draws in a replay.
    return BK::Format("{0}-{1}-{2}", prefix, BK::TimeHelper::GetTimeStamp(), suffix);
}

// Virtual, so an adapter can override it and still build its number through MakeOrderID with
// another prefix.
std::string AnalyticsSDKBase::GetOrderID() {
    return MakeOrderID("10001");
}

// No event is sent for a request by default; only the success report below sends one, and it
// carries just the order ID, not the price or currency.
void AnalyticsSDKBase::OnRequestPurchase(const std::string&, const std::string&, double, const std::string&,
                                         double, const std::string&) {}

void AnalyticsSDKBase::OnPurchaseSuccess(const std::string& orderID) {
    const CustomEventArgsList args{{"order_id", orderID}};
    CustomEvent("purchase_succeed", &args);
}
