#pragma once
// The bridge between the ad facade (Advertising) and an ad SDK. Plug one in with Advertising::SetSDK;
// each request's callback must be called exactly once, during the request or later.
#include <string>

#include "engine/core/Delegate.h"

class IAdvertiseSDK {
public:
    using RewardCallback = engine::Delegate<void(bool)>;  // true: the video completed, reward earned
    using CloseCallback = engine::Delegate<void()>;       // the interstitial has closed

    virtual ~IAdvertiseSDK() = default;
    virtual void ShowRewardVideo(RewardCallback callback, const std::string& position) = 0;
    virtual void ShowInterstitial(CloseCallback callback, const std::string& position) = 0;
    // The bridge's text form: its class name.
    virtual std::string ToString() const = 0;
};
