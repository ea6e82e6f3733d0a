/*
 * Builds a one-row table of the mediation platform's keys on the first lookup and keeps it for
 * later ones. GetPlatformData goes through SDKDatas, so either call can trigger the build. The
 * reference and the row pointer they return last only until ResetTable drops the table.
 */
#include "services/ads/AdvertisingHepler.h"

#include <memory>

#include "foundation/StaticResets.h"
#include "services/sdk/SdkSettings.h"

namespace {
std::unique_ptr<std::vector<AdPlatformData>> g_datas;

void ResetTable() {
    g_datas.reset();
}

std::vector<AdPlatformData> BuildTable() {
    using sdk::IdForm;
    using sdk::SdkSettings;
    using sdk::SettingKeys;
    AdPlatformData mediation(ADPlatform::MediationNetwork);
    mediation.m_appKey = SdkSettings::Read(SettingKeys::kMediationAppKey, IdForm::LowerHex, 32);
    mediation.m_appID = SdkSettings::Read(SettingKeys::kMediationAppID, IdForm::LowerHex, 14);
    mediation.m_rewardAdID = SdkSettings::Read(SettingKeys::kMediationRewardAdID, IdForm::LowerHex, 14);
    mediation.m_interstitialAdID =
        SdkSettings::Read(SettingKeys::kMediationInterstitialAdID, IdForm::LowerHex, 14);
    return {mediation};
}
}  // namespace

const std::vector<AdPlatformData>& AdvertisingHepler::SDKDatas() {
    // The reset hook is added only while the table is missing, so repeated lookups do not add it
    // again.
    if (!g_datas) {
        // A fresh world (tests, tools) reads the settings again.
        BK::StaticResets::Add(&ResetTable);
        g_datas = std::make_unique<std::vector<AdPlatformData>>(BuildTable());
    }
    return *g_datas;
}

const AdPlatformData* AdvertisingHepler::GetPlatformData(ADPlatform platform) {
    for (const AdPlatformData& row : SDKDatas())
        if (row.m_platform == platform) return &row;
    return nullptr;
}
