#pragma once
// The shipped regional analytics SDK: records every call in the "regional_stats" outbox. Its device
// identifier is a random 32-hex text kept in the analytics folder, so it stays the same across runs.
#include <memory>

#include "services/sdk/IRegionalStats.h"
#include "services/sdk/OutboxFile.h"

namespace sdk {

class RegionalStatsOutbox : public IRegionalStats {
public:
    static constexpr const char* kRole = "regional_stats";
    static constexpr const char* kDeviceIdFile = "regional_device_id";

    RegionalStatsOutbox();

    void Start(const std::string& appID, const std::string& channel) override;
    std::string DeviceId() override;
    std::shared_ptr<IRegionalAccount> SetAccount(const std::string& accountID) override;
    void CustomEvent(const std::string& eventID, const std::optional<EventParams>& params) override;
    void ChargeRequest(const std::string& orderID, const std::string& iapID, double currencyAmount,
                       const std::string& currencyType, double virtualCurrencyAmount,
                       const std::string& paymentType) override;
    void ChargeSuccess(const std::string& orderID) override;
    void Reward(double virtualCurrencyAmount, const std::string& reason) override;
    void ItemPurchase(const std::string& item, int itemNumber, double priceInVirtualCurrency) override;
    void ItemUse(const std::string& item, int itemNumber) override;
    void MissionBegin(const std::string& missionID) override;
    void MissionCompleted(const std::string& missionID) override;
    void MissionFailed(const std::string& missionID, const std::string& cause) override;

private:
    std::shared_ptr<OutboxFile> m_outbox;
    std::string m_deviceId;  // read or made on first use
};

}  // namespace sdk
