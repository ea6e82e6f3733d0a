/*
 * Starts the attribution SDK with its app token, unless a placed scene component starts by itself.
 * The default constructor delegates to the one that takes an SDK object, so Init uses m_sdk the
 * same way for both.
 */
#include "services/analytics/AttributionSDK.h"

#include "services/sdk/AttributionOutbox.h"
#include "services/sdk/SdkSettings.h"

AttributionSDK::AttributionSDK() : AttributionSDK(std::make_shared<sdk::AttributionOutbox>()) {}

AttributionSDK::AttributionSDK(std::shared_ptr<sdk::IAttribution> sdk) : m_sdk(std::move(sdk)) {}

void AttributionSDK::Init() {
    // Read before the early return, so Make can log the SDK ID even when the scene component does
    // the start.
    m_sdkID = sdk::SdkSettings::Read(sdk::SettingKeys::kAttributionAppToken, sdk::IdForm::Decimal, 7);
    // A placed component that starts by itself owns the start.
    if (const auto placed = m_sdk->FindSceneComponent(); placed && !placed->startManually) return;
    sdk::AttributionConfig config(m_sdkID, sdk::AttributionEnvironment::Production, true);
    config.SetLogLevel(sdk::AttributionLogLevel::Error);
    config.SetSendInBackground(true);
    config.SetEventBufferingEnabled(true);
    m_sdk->Start(config);
}
