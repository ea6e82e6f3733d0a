#pragma once
// The regional analytics SDK as the game reaches it: start, player accounts, custom events with a
// parameter map, virtual-currency and item tracking, missions. RegionalStatsSDK is the only caller;
// RegionalStatsOutbox is the shipped implementation.
#include <memory>
#include <optional>
#include <string>

#include "services/sdk/EventParams.h"

namespace sdk {

// Account kinds as the SDK numbers them.
enum class RegionalAccountType {
    Anonymous = 1,
    Registered = 2,
    SocialPlatform = 3,
    Phone = 4,
    Email = 5,
    Wechat = 6,
    Custom = 7,
};
const char* ToString(RegionalAccountType type);

enum class RegionalGender { Unknown = 0, Male = 1, Female = 2 };
const char* ToString(RegionalGender gender);

// The SDK's account object, returned by SetAccount.
class IRegionalAccount {
public:
    virtual ~IRegionalAccount() = default;
    virtual void SetAccountType(RegionalAccountType type) = 0;
    virtual void SetAccountName(const std::string& name) = 0;
    virtual void SetAge(int age) = 0;
    virtual void SetLevel(int level) = 0;
    virtual void SetGender(RegionalGender gender) = 0;
    virtual void SetGameServer(const std::string& server) = 0;
};

class IRegionalStats {
public:
    virtual ~IRegionalStats() = default;
    virtual void Start(const std::string& appID, const std::string& channel) = 0;
    virtual std::string DeviceId() = 0;
    virtual std::shared_ptr<IRegionalAccount> SetAccount(const std::string& accountID) = 0;
    // `params` absent sends the event without a map.
    virtual void CustomEvent(const std::string& eventID, const std::optional<EventParams>& params) = 0;
    virtual void ChargeRequest(const std::string& orderID, const std::string& iapID, double currencyAmount,
                               const std::string& currencyType, double virtualCurrencyAmount,
                               const std::string& paymentType) = 0;
    virtual void ChargeSuccess(const std::string& orderID) = 0;
    virtual void Reward(double virtualCurrencyAmount, const std::string& reason) = 0;
    virtual void ItemPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency) = 0;
    virtual void ItemUse(const std::string& item, int itemNumber) = 0;
    virtual void MissionBegin(const std::string& missionID) = 0;
    virtual void MissionCompleted(const std::string& missionID) = 0;
    virtual void MissionFailed(const std::string& missionID, const std::string& cause) = 0;
};

}  // namespace sdk
