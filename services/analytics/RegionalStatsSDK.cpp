/*
 * Reports to the regional statistics SDK in two ways: named custom events go through Send, while
 * purchases, rewards, items and missions have dedicated calls on m_sdk. Init stores the app ID and
 * channel and starts the SDK with them. SetAccount then keeps the account object and account ID
 * that OnLevelUp and GetOrderID use later. Event details are packed by Params, or by
 * GetEventArgsDictionary when they come as an argument list.
 */
#include "services/analytics/RegionalStatsSDK.h"

#include <initializer_list>

#include "foundation/Debugger.h"
#include "services/sdk/RegionalStatsOutbox.h"
#include "services/sdk/SdkSettings.h"

namespace {
// Builds a parameter set from the pairs in the order given. std::any lets text and integers share
// one list. The result of Add is ignored, so a repeated key would go unreported; the callers below
// use distinct keys in each list.
sdk::EventParams Params(std::initializer_list<std::pair<const char*, std::any>> entries) {
    sdk::EventParams params;
    for (const auto& [key, value] : entries)
        params.Add(key, value);
    return params;
}
}  // namespace

RegionalStatsSDK::RegionalStatsSDK() : RegionalStatsSDK(std::make_shared<sdk::RegionalStatsOutbox>()) {}

RegionalStatsSDK::RegionalStatsSDK(std::shared_ptr<sdk::IRegionalStats> sdk) : m_sdk(std::move(sdk)) {}

// The one place that calls the SDK's CustomEvent. nullopt means an event without parameters and
// stays distinct from a present but empty set.
void RegionalStatsSDK::Send(const std::string& eventID, const std::optional<sdk::EventParams>& params) {
    m_sdk->CustomEvent(eventID, params);
}

void RegionalStatsSDK::Init() {
    m_sdkID = sdk::SdkSettings::Read(sdk::SettingKeys::kRegionalStatsAppID, sdk::IdForm::UpperHex, 32);
    m_channel = kChannel;
    m_sdk->Start(m_sdkID, m_channel);
}

void RegionalStatsSDK::SetAccount(const std::string& accountID, const std::string& accountName,
                                  const std::string& serverName, const std::string& loginPlatform) {
    // An empty account ID falls back to the device ID, so the player is still counted under some
    // ID. The chosen value is kept because GetOrderID uses it as the order prefix.
    m_accountID = accountID.empty() ? m_sdk->DeviceId() : accountID;
    m_account = m_sdk->SetAccount(m_accountID);
    // Login platform text that equals neither constant below leaves the account Anonymous.
    sdk::RegionalAccountType type = sdk::RegionalAccountType::Anonymous;
    if (loginPlatform == kWechatLogin)
        type = sdk::RegionalAccountType::Wechat;
    else if (loginPlatform == kSocialLogin)
        type = sdk::RegionalAccountType::SocialPlatform;
    const sdk::RegionalGender gender = sdk::RegionalGender::Unknown;
    // Without an account object the details are skipped, but the log line below is still written.
    if (m_account) {
        m_account->SetAccountType(type);
        m_account->SetAccountName(accountName);
        m_account->SetAge(0);
        m_account->SetLevel(0);
        m_account->SetGender(gender);
        m_account->SetGameServer(serverName);
    }
    BK::Debugger::Log(
        "[RegionalStats] 统计玩家帐户!! ID={0} Type={1} Name={2} Age={3} Level={4} Gender={5}> "
        "ServerName={6}",
        m_accountID, sdk::ToString(type), accountName, 0, 0, sdk::ToString(gender), serverName);
}

// Updates the account instead of sending an event, so it takes effect only once SetAccount has
// obtained an account object; without one the level is dropped.
void RegionalStatsSDK::OnLevelUp(int level) {
    if (m_account) m_account->SetLevel(level);
}

void RegionalStatsSDK::OnLevelStart(const std::string& levelID) {
    const std::string eventID = "关卡开始";
    Send(eventID, Params({{"关卡", levelID}}));
    BK::Debugger::LogDebug("<color=#FF0000> [RegionalStats] 关卡开始!! eventID:{0} 关卡:{1} </color>",
                           eventID, levelID);
}

void RegionalStatsSDK::OnLevelCompleted(const std::string& levelID, int score) {
    const std::string eventID = "关卡完成";
    // The score stays an int beside the text level: level "7" with 120 points gives 关卡 = "7" and
    // 分数 = 120.
    Send(eventID, Params({{"关卡", levelID}, {"分数", score}}));
    BK::Debugger::LogDebug(
        "<color=#FF0000> [RegionalStats] 关卡完成!! eventID:{0} 关卡:{1}  分数：{2} </color>", eventID,
        levelID, score);
}

void RegionalStatsSDK::OnLevelFailed(const std::string& levelID) {
    const std::string eventID = "关卡失败";
    Send(eventID, Params({{"关卡", levelID}}));
    BK::Debugger::LogDebug("<color=#FF0000> [RegionalStats] 关卡失败!! eventID:{0} 关卡:{1}</color>", eventID,
                           levelID);
}

void RegionalStatsSDK::OnRewardAdFinished() {
    Send("adv_show_success", std::nullopt);
}

void RegionalStatsSDK::OnIntersitialAdFinished() {
    Send("adi_show_success", std::nullopt);
}

void RegionalStatsSDK::OnShopOpened() {
    Send("打开商城", std::nullopt);
}

void RegionalStatsSDK::GetMainHomeTimeReward(int) {
    Send("点击主页奖励按钮", std::nullopt);
}

void RegionalStatsSDK::GetWinGameReward(int) {
    Send("点击胜局奖励按钮", std::nullopt);
}

void RegionalStatsSDK::CustomEvent(const std::string& eventID, const CustomEventArgsList* args) {
    // Null args become nullopt here, and empty or repeated keys are already filtered out before
    // the event is sent.
    Send(eventID, GetEventArgsDictionary(args));
}

// Uses the account ID in place of the base's fixed prefix: account "u1", a time stamp of 1000 and
// a drawn 7 give "u1-1000-7". SetAccount has to run first for the prefix to name the player.
std::string RegionalStatsSDK::GetOrderID() {
    return MakeOrderID(m_accountID);
}

void RegionalStatsSDK::OnRequestPurchase(const std::string&, const std::string& iapId, double currencyAmount,
                                         const std::string& currencyType, double virtualCurrencyAmount,
                                         const std::string& paymentType) {
    const std::string orderID = GetOrderID();
    BK::Debugger::Log(
        "[RegionalStats] 充值请求!! 订单号:{0} 购买内容:{1} 支付金额:{2} 金额类型:{3} 充值数量:{4} "
        "支付渠道:{5}",
        orderID, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
    m_sdk->ChargeRequest(orderID, iapId, currencyAmount, currencyType, virtualCurrencyAmount, paymentType);
}

void RegionalStatsSDK::OnPurchaseSuccess(const std::string& orderID) {
    BK::Debugger::Log("[RegionalStats] 充值成功!! 订单号:{0}", orderID);
    m_sdk->ChargeSuccess(orderID);
}

void RegionalStatsSDK::Reward(double virtualCurrencyAmount, const std::string& reason) {
    BK::Debugger::Log("[RegionalStats] 追踪获赠的虚拟币!! 数量:{0} 获赠原因:{1}", virtualCurrencyAmount,
                      reason);
    m_sdk->Reward(virtualCurrencyAmount, reason);
}

// The price is per item, as 商品单价 in the log says, and nothing is multiplied here: 3 items at 10
// each are passed as 3 and 10, not 30.
void RegionalStatsSDK::ItemPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency) {
    BK::Debugger::Log("[RegionalStats] 记录付费点!! 商品:{0} 商品数量:{1} 商品单价:{2}", item, itemNumber,
                      priceInVirtualCurrency);
    m_sdk->ItemPurchase(item, itemNumber, priceInVirtualCurrency);
}

void RegionalStatsSDK::ItemUse(const std::string& item, int itemNumber) {
    BK::Debugger::Log("[RegionalStats] 消耗物品或服务等!! 商品:{0} 商品数量:{1}", item, itemNumber);
    m_sdk->ItemUse(item, itemNumber);
}

// The mission ID goes to the SDK unchanged, as in the two methods that follow, so a caller should
// give the same text for a mission's begin and its end.
void RegionalStatsSDK::MissionBegin(const std::string& missionId) {
    BK::Debugger::Log("[RegionalStats] 接受或进入!! 任务ID:{0}", missionId);
    m_sdk->MissionBegin(missionId);
}

void RegionalStatsSDK::MissionCompleted(const std::string& missionId) {
    BK::Debugger::Log("[RegionalStats] 任务完成!! 任务ID:{0}", missionId);
    m_sdk->MissionCompleted(missionId);
}

void RegionalStatsSDK::MissionFailed(const std::string& missionId, const std::string& failedCause) {
    BK::Debugger::Log("[RegionalStats] 任务失败!! 任务ID:{0} 失败原因:{1}", missionId, failedCause);
    m_sdk->MissionFailed(missionId, failedCause);
}

// Not one of the base reports: AnalyticsSDKBase declares OnAdBegin but no AdBegin, so a caller
// needs this class itself.
void RegionalStatsSDK::AdBegin(const std::string& adScene, const std::string& reason) {
    const std::string eventID = "点击广告 AdBegin";
    BK::Debugger::Log("[RegionalStats] 点击广告!! eventID:{0} reason:{1}", eventID, reason);
    Send(eventID, Params({{"场景", adScene}, {"原因", reason}}));
}

void RegionalStatsSDK::AdFinished(const std::string& result) {
    const std::string eventID = "观看广告结束";
    BK::Debugger::Log("[RegionalStats] 广告结束!! eventID:{0} result:{1}", eventID, result);
    Send(eventID, Params({{"结果", result}}));
}

void RegionalStatsSDK::ShareBegin() {
    const std::string eventID = "点击分享";
    BK::Debugger::Log("[RegionalStats] 点击分享!! eventID:{0}", eventID);
    // A present but empty set, unlike the nullopt that OnShopOpened sends.
    Send(eventID, sdk::EventParams{});
}

void RegionalStatsSDK::ShareFinished(const std::string& state, const std::string& platform) {
    const std::string eventID = "分享成功";
    BK::Debugger::Log("[RegionalStats] 分享成功!! eventID:{0} 分享结果:{1} 分享平台:{2}", eventID, state,
                      platform);
    Send(eventID, Params({{"分享结果", state}, {"分享平台", platform}}));
}

void RegionalStatsSDK::GameItemReceived(const std::string& item, int itemNumber, const std::string& reason) {
    const std::string eventID = "获得道具（不包括游戏代币）";
    BK::Debugger::Log("[RegionalStats] 获得道具!! eventID:{0} 道具:{1} 获得数量:{2} 获得原因:{3}", eventID,
                      item, itemNumber, reason);
    // The count goes out as text, so 3 becomes "3", unlike the score in OnLevelCompleted, which
    // stays an int.
    Send(eventID, Params({{"道具", item}, {"数量", std::to_string(itemNumber)}, {"原因", reason}}));
}

void RegionalStatsSDK::GameItemUsed(const std::string& item, int itemNumber, const std::string& reason) {
    const std::string eventID = "消费道具（不包括游戏代币）";
    BK::Debugger::Log("[RegionalStats] 消费道具!! eventID:{0} 道具:{1} 消耗数量:{2} 消耗原因:{3} ", eventID,
                      item, itemNumber, reason);
    Send(eventID, Params({{"道具", item}, {"数量", std::to_string(itemNumber)}, {"原因", reason}}));
}

void RegionalStatsSDK::CharNamed(const std::string& name) {
    const std::string eventID = "玩家起名";
    BK::Debugger::Log("[RegionalStats] 玩家起名!! eventID:{0} 玩家名:{1}", eventID, name);
    Send(eventID, Params({{"玩家名", name}}));
}

void RegionalStatsSDK::CharRenamed(const std::string& name) {
    const std::string eventID = "玩家改名";
    BK::Debugger::Log("[RegionalStats] 玩家改名!! eventID:{0} 玩家名:{1}", eventID, name);
    // The key differs from the 玩家名 of CharNamed, so a rename is told apart by its parameter as
    // well as by its event name.
    Send(eventID, Params({{"玩家新名字", name}}));
}
