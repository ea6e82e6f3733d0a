#include "services/analytics/SocialSDK.h"

#include "foundation/Debugger.h"
#include "services/sdk/SdkSettings.h"
#include "services/sdk/SocialOutbox.h"

SocialSDK::SocialSDK() : SocialSDK(std::make_shared<sdk::SocialOutbox>()) {}

SocialSDK::SocialSDK(std::shared_ptr<sdk::ISocial> sdk) : m_sdk(std::move(sdk)) {}

void SocialSDK::Init() {
    m_sdkID = sdk::SdkSettings::Read(sdk::SettingKeys::kSocialAppID, sdk::IdForm::Decimal, 15);
    if (m_sdk->IsInitialized()) {
        m_sdk->ActivateApp();
        return;
    }
    // A real SDK may complete later, after the adapter is gone: the handler holds the SDK weakly.
    std::weak_ptr<sdk::ISocial> weak = m_sdk;
    m_sdk->Init(m_sdkID, [weak] {
        auto social = weak.lock();
        if (!social) return;
        BK::Debugger::LogDebug("[SocialAnalytics] Init Completed! AppID = {0} ", social->AppId());
        social->ActivateApp();
    });
}
