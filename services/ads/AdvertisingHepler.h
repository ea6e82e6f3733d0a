#pragma once
// The static table of direct ad platforms and their keys, filled from the build settings on first
// use. ADPlatformBase looks its row up here.
#include <vector>

#include "services/ads/AdPlatformData.h"

class AdvertisingHepler {
public:
    static const std::vector<AdPlatformData>& SDKDatas();
    // The first row of the platform, or null.
    static const AdPlatformData* GetPlatformData(ADPlatform platform);
};
