#pragma once
// The one ad facade: any caller asks for a rewarded video or an interstitial with a position name
// and a callback. One ad at a time; progress goes to analytics; the result reaches the requester on
// a later frame's update, never from inside the SDK's callback. The start-up plugs in the bridge.
#include <memory>
#include <string>

#include "foundation/SceneSingleton.h"
#include "services/ads/AdvertiseData.h"
#include "services/ads/IAdvertiseSDK.h"

class Advertising : public BK::SceneSingleton<Advertising> {
public:
    // Does nothing; the bridge comes through SetSDK.
    void Init() {}
    // Replaces any earlier bridge.
    void SetSDK(std::shared_ptr<IAdvertiseSDK> ad);
    void ShowRewardVideo(const std::string& position, engine::Delegate<void(bool)> onAdFinished);
    void ShowInterstitial(const std::string& position, engine::Delegate<void()> onAdFinished);
    // The SDK's outcome (also the interstitial's, as true). Ignored when no ad is in progress.
    void OnRewardVideoFinished(bool res);

    // Delivers a finished result: the callback, then back to idle.
    void Update() override;

    const AdvertiseData& adData() const { return m_adData; }
    IAdvertiseSDK* sdk() const { return m_ad.get(); }

private:
    bool RefuseWhilePlaying() const;

    std::shared_ptr<IAdvertiseSDK> m_ad;
    AdvertiseData m_adData;
    int m_finishedFrame = 0;  // frame count when the outcome arrived; delivery waits for a later frame
};
