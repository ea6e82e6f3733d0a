#pragma once
// Analytics adapter of the regional analytics SDK: level reports, shop and reward clicks and every
// custom event go out as the SDK's custom events with parameter maps; it also tracks the player
// account, virtual currency, items and missions for callers that hold the adapter.
#include <memory>
#include <string>

#include "services/analytics/AnalyticsSDKBase.h"
#include "services/sdk/IRegionalStats.h"

class RegionalStatsSDK : public AnalyticsSDKBase {
public:
    static constexpr const char* kChannel = "Android";
    static constexpr const char* kWechatLogin = "Wechat";
    // The social platform's login name, which selects the social-platform account type.
    static constexpr const char* kSocialLogin = "Gatherly";

    // The shipped outbox SDK.
    RegionalStatsSDK();
    explicit RegionalStatsSDK(std::shared_ptr<sdk::IRegionalStats> sdk);

    void Init() override;
    void SetAccount(const std::string& accountID, const std::string& accountName,
                    const std::string& serverName, const std::string& loginPlatform) override;
    void OnLevelUp(int level) override;
    void OnLevelStart(const std::string& levelID) override;
    void OnLevelCompleted(const std::string& levelID, int score) override;
    void OnLevelFailed(const std::string& levelID) override;
    void OnRewardAdFinished() override;
    void OnIntersitialAdFinished() override;
    void OnShopOpened() override;
    void GetMainHomeTimeReward(int rewardID) override;
    void GetWinGameReward(int rewardID) override;
    void CustomEvent(const std::string& eventID, const CustomEventArgsList* args) override;
    // "<account ID>-<milliseconds since 1970 UTC>-<0..99>".
    std::string GetOrderID() override;
    // Sends a charge request under a fresh order ID; the given orderID is not used.
    void OnRequestPurchase(const std::string& orderID, const std::string& iapId, double currencyAmount,
                           const std::string& currencyType, double virtualCurrencyAmount,
                           const std::string& paymentType) override;
    void OnPurchaseSuccess(const std::string& orderID) override;

    void Reward(double virtualCurrencyAmount, const std::string& reason);
    void ItemPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency);
    void ItemUse(const std::string& item, int itemNumber);
    void MissionBegin(const std::string& missionId);
    void MissionCompleted(const std::string& missionId);
    void MissionFailed(const std::string& missionId, const std::string& failedCause);
    void AdBegin(const std::string& adScene, const std::string& reason);
    void AdFinished(const std::string& result);
    void ShareBegin();
    void ShareFinished(const std::string& state, const std::string& platform);
    void GameItemReceived(const std::string& item, int itemNumber, const std::string& reason);
    void GameItemUsed(const std::string& item, int itemNumber, const std::string& reason);
    void CharNamed(const std::string& name);
    void CharRenamed(const std::string& name);

    std::string ToString() const override { return "RegionalStatsSDK"; }

    const std::string& channel() const { return m_channel; }
    const std::string& accountID() const { return m_accountID; }
    bool hasAccount() const { return m_account != nullptr; }

private:
    void Send(const std::string& eventID, const std::optional<sdk::EventParams>& params);

    std::shared_ptr<sdk::IRegionalStats> m_sdk;
    std::string m_channel;                             // distribution channel; "Android" after Init
    std::shared_ptr<sdk::IRegionalAccount> m_account;  // set by SetAccount
    std::string m_accountID;                           // the account in use
};
