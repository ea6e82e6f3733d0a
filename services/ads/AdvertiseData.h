#pragma once
// The ad request in progress, as the ad facade (Advertising) drives it: kind, position, progress
// flags, outcome and the requester's callback. A value record embedded in the facade.
#include <string>

#include "engine/core/Delegate.h"
#include "services/ads/AdType.h"

class AdvertiseData {
public:
    ::AdType AdType = ::AdType::RewardVideo;  // kind of the current or last request
    bool isPlaying = false;                   // handed to the SDK, result not yet delivered
    std::string position;                     // the requester's position name (the ad scene for analytics)
    bool isSuccessed = false;                 // the SDK reported success
    bool isFinished = false;                  // the SDK reported an outcome
    engine::MulticastDelegate<void(bool)> m_resCallback;  // result callback of a rewarded video
    engine::MulticastDelegate<void()> m_callBack;         // completion callback of an interstitial

    // Each setter replaces the field.
    void SetType(::AdType type) { AdType = type; }
    void SetPosition(std::string pos) { position = std::move(pos); }
    void SetCallBack(engine::Delegate<void()> callBack);
    void SetResultCallBack(engine::Delegate<void(bool)> callBack);

    void OnPlay() { isPlaying = true; }
    void OnSuccess();
    void OnFailed();
    // The result callback with isSuccessed if set, else the completion callback if set; never both.
    void CallOnFinished() const;
    // Back to idle; AdType keeps its value.
    void Reset();
};
