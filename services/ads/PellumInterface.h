#pragma once
// The publisher ad SDK bridge. No ad network is reached from here: it logs each request, blinks the
// global time scale (0, then 1, as while an ad covers the game) and answers at once with success.
// The start-up calls Init(), which plugs it into the ad facade.
#include <string>

#include "services/ads/IAdvertiseSDK.h"

class PellumInterface : public IAdvertiseSDK {
public:
    static void Init();

    void ShowRewardVideo(RewardCallback callback, const std::string& position) override;
    void ShowInterstitial(CloseCallback callback, const std::string& position) override;
    std::string ToString() const override { return "PellumInterface"; }

    // Only logs the publisher event; nothing in the game calls it.
    static void PellumEvent(const std::string& sort, const std::string& type, const std::string& position);
};
