#pragma once
// Base of the analytics adapters, one per analytics SDK. Its default reports turn each kind of game
// report into a named custom event with key/value parameters; an adapter implements CustomEvent and
// overrides the reports its SDK has a richer call for. AnalyticsSDKManager creates and calls them.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "persistence/ObjItem.h"
#include "services/analytics/CustomEventArgs.h"
#include "services/sdk/EventParams.h"

class AnalyticsSDKBase {
public:
    virtual ~AnalyticsSDKBase() = default;

    // Constructs an adapter the way the facade adds one: its Init starts the SDK and sets the SDK ID,
    // then the addition is logged.
    template <class T, class... A>
    static std::unique_ptr<T> Make(A&&... args) {
        auto sdk = std::make_unique<T>(std::forward<A>(args)...);
        sdk->Init();
        LogAdded(*sdk);
        return sdk;
    }

    // Starts the SDK and sets m_sdkID.
    virtual void Init() = 0;
    virtual void SetAccount(const std::string& accountID, const std::string& accountName,
                            const std::string& serverName, const std::string& loginPlatform);
    virtual void OnGameStart();
    virtual void OnLevelStart(const std::string& idx);
    virtual void OnLevelCompleted(const std::string& idx, int score);
    virtual void OnLevelFailed(const std::string& idx);
    virtual void OnAdBegin(const std::string& adScene, const std::string& reason,
                           const std::string& adSDKName);
    virtual void OnAdFinished(const std::string& adScene, const std::string& adSDKName);
    virtual void OnAdFailed(const std::string& adScene, const std::string& failedReason,
                            const std::string& adSDKName);
    virtual void OnAdClicked(const std::string& adScene, const std::string& sdkName);
    virtual void OnRewardAdFinished();
    virtual void OnIntersitialAdFinished();
    virtual void OnShopOpened();
    virtual void OnUnlockItem(const std::string& itemID);
    virtual void GetMainHomeTimeReward(int rewardID);
    virtual void GetWinGameReward(int rewardID);
    virtual void OnLevelUp(int level);
    virtual void OnUpgrade(const std::string& upgradeItem, const ObjItem& spendItem);
    // Sends one custom event; `args` null means the event has no parameters at all.
    virtual void CustomEvent(const std::string& eventID, const CustomEventArgsList* args) = 0;
    // Absent for absent args; else one entry per argument in order, skipping empty keys. A repeated key
    // is a caller error: it is logged and the first value kept.
    virtual std::optional<sdk::EventParams> GetEventArgsDictionary(const CustomEventArgsList* args);
    // "10001-<milliseconds since 1970 UTC>-<0..99>".
    virtual std::string GetOrderID();
    virtual void OnRequestPurchase(const std::string& orderID, const std::string& iapId,
                                   double currencyAmount, const std::string& currencyType,
                                   double virtualCurrencyAmount, const std::string& paymentType);
    virtual void OnPurchaseSuccess(const std::string& orderID);

    // The adapter's class name.
    virtual std::string ToString() const = 0;
    const std::string& sdkID() const { return m_sdkID; }

protected:
    AnalyticsSDKBase() = default;
    // `prefix` joined with a time stamp and a 0..99 number drawn from the game's seeded source.
    static std::string MakeOrderID(const std::string& prefix);

    std::string m_sdkID;  // the identifier the SDK was started with; empty until Init

private:
    static void LogAdded(const AnalyticsSDKBase& sdk);
};
