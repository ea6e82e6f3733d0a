#pragma once
// Analytics adapter of the social-platform SDK: starts it and reports the app activation; no game
// report reaches this SDK.
#include <memory>

#include "services/analytics/AnalyticsSDKBase.h"
#include "services/sdk/ISocial.h"

class SocialSDK : public AnalyticsSDKBase {
public:
    // The shipped outbox SDK.
    SocialSDK();
    explicit SocialSDK(std::shared_ptr<sdk::ISocial> sdk);

    void Init() override;
    void CustomEvent(const std::string&, const CustomEventArgsList*) override {}

    std::string ToString() const override { return "SocialSDK"; }

private:
    std::shared_ptr<sdk::ISocial> m_sdk;
};
