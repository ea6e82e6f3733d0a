#pragma once
// The social-platform SDK as the game reaches it: initialise with an app ID, app activation, and
// what it was initialised with. SocialSDK is the only caller; SocialOutbox is the shipped one.
#include <functional>
#include <string>

namespace sdk {

class ISocial {
public:
    virtual ~ISocial() = default;
    virtual bool IsInitialized() = 0;
    // `onComplete` runs once the SDK is ready (the shipped one is ready at once).
    virtual void Init(const std::string& appID, std::function<void()> onComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual std::string AppId() = 0;
};

}  // namespace sdk
