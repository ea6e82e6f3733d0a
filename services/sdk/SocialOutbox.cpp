/*
 * Records each social call and answers from the state that Init stores.
 */
#include "services/sdk/SocialOutbox.h"

#include "services/sdk/SdkSettings.h"

namespace sdk {

using Json = nlohmann::ordered_json;

bool SocialOutbox::IsInitialized() {
    m_outbox.Append(Json{{"op", "isInitialized"}});
    return m_initialized;
}

// The state is set before the callback, which runs inside this call and so already sees the SDK as
// initialised; an empty callback is skipped.
void SocialOutbox::Init(const std::string& appID, std::function<void()> onComplete) {
    m_outbox.Append(Json{{"op", "init"}, {"appId", SdkSettings::Redact(appID)}});
    m_appID = appID;
    m_initialized = true;
    if (onComplete) onComplete();
}

void SocialOutbox::ActivateApp() {
    m_outbox.Append(Json{{"op", "activateApp"}});
}

std::string SocialOutbox::AppId() {
    m_outbox.Append(Json{{"op", "appId"}});
    return m_appID;
}

}  // namespace sdk
