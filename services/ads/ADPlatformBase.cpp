/*
 * Looks up the platform's row once and keeps a copy; without a row the optional stays empty.
 */
#include "services/ads/ADPlatformBase.h"

#include "foundation/Debugger.h"
#include "services/ads/AdvertisingHepler.h"

ADPlatformBase::ADPlatformBase(ADPlatform platform) {
    if (const AdPlatformData* row = AdvertisingHepler::GetPlatformData(platform)) {
        m_platfromData = *row;
        return;
    }
    BK::Debugger::LogError("[Brelko] 没有填充平台信息：{0}", platform);
}
