#pragma once
// The keys of one direct ad platform (app key, app ID, two ad-unit IDs), as AdvertisingHepler holds
// them for ADPlatformBase. The texts are product build settings.
#include <string>

#include "services/ads/AdType.h"

class AdPlatformData {
public:
    ADPlatform m_platform;
    std::string m_appKey;
    std::string m_appID;
    std::string m_rewardAdID;
    std::string m_interstitialAdID;

    explicit AdPlatformData(ADPlatform platform) : m_platform(platform) {}
};
