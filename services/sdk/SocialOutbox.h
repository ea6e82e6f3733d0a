#pragma once
// The shipped social-platform SDK: records every call in the "social" outbox and completes its
// initialisation at once.
#include "services/sdk/ISocial.h"
#include "services/sdk/OutboxFile.h"

namespace sdk {

class SocialOutbox : public ISocial {
public:
    static constexpr const char* kRole = "social";

    bool IsInitialized() override;
    void Init(const std::string& appID, std::function<void()> onComplete) override;
    void ActivateApp() override;
    std::string AppId() override;

private:
    OutboxFile m_outbox{kRole};
    bool m_initialized = false;
    std::string m_appID;
};

}  // namespace sdk
