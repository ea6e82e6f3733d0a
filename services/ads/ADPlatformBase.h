#pragma once
// Base of a direct ad-network integration: a bridge that knows its platform's keys from
// AdvertisingHepler. No platform derives from it yet; a new network implements the two Show calls.
#include <optional>

#include "services/ads/AdPlatformData.h"
#include "services/ads/IAdvertiseSDK.h"

class ADPlatformBase : public IAdvertiseSDK {
public:
    // Logs an error when the platform has no row; the object then has no data.
    explicit ADPlatformBase(ADPlatform platform);

    // The row's platform; None for an object without data.
    ADPlatform Platform() const { return m_platfromData ? m_platfromData->m_platform : ADPlatform::None; }
    const std::optional<AdPlatformData>& platformData() const { return m_platfromData; }

    virtual bool CanShowRewardVideo() { return true; }
    virtual bool CanShowInterstitial() { return true; }

protected:
    std::optional<AdPlatformData> m_platfromData;
};
