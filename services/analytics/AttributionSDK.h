#pragma once
// Analytics adapter of the attribution SDK, which tracks installs and sessions on its own: the
// adapter only starts it (unless its placed scene component does), and sends no reports.
#include <memory>

#include "services/analytics/AnalyticsSDKBase.h"
#include "services/sdk/IAttribution.h"

class AttributionSDK : public AnalyticsSDKBase {
public:
    // The shipped outbox SDK.
    AttributionSDK();
    explicit AttributionSDK(std::shared_ptr<sdk::IAttribution> sdk);

    void Init() override;
    void CustomEvent(const std::string&, const CustomEventArgsList*) override {}

    std::string ToString() const override { return "AttributionSDK"; }

private:
    std::shared_ptr<sdk::IAttribution> m_sdk;
};
