/*
 * Answers ad requests from inside the call itself. Init gives the facade a shared instance, and
 * each show method then runs its callback before it returns, so a caller must be ready for that.
 * An empty callback ends the request after the log line, with the time scale untouched.
 */
#include "services/ads/PellumInterface.h"

#include <memory>

#include "engine/core/Time.h"
#include "foundation/Debugger.h"
#include "services/ads/Advertising.h"

void PellumInterface::Init() {
    BK::Debugger::LogDebug("[orn] PellumInterface.Init()");
    if (auto* ads = Advertising::Instance()) ads->SetSDK(std::make_shared<PellumInterface>());
}

void PellumInterface::ShowRewardVideo(RewardCallback callback, const std::string& position) {
    BK::Debugger::LogDebug("<color=red>[orn] PellumInterface.ShowRewardVideo position:{0}</color>", position);
    if (!callback) return;
    // The scale is back at 1 before the callback runs, so the callback does not start under a
    // stopped clock.
    engine::Time::SetTimeScale(0);
    engine::Time::SetTimeScale(1);
    callback(true);
}

void PellumInterface::ShowInterstitial(CloseCallback callback, const std::string& position) {
    BK::Debugger::LogDebug("<color=red>[orn] PellumInterface.ShowInterstitial position:{0}</color>",
                           position);
    if (!callback) return;
    engine::Time::SetTimeScale(0);
    engine::Time::SetTimeScale(1);
    callback();
}

void PellumInterface::PellumEvent(const std::string& sort, const std::string& type,
                                  const std::string& position) {
    BK::Debugger::LogDebug("<color=red>[orn] PellumEvent {0}:{1}:{2}</color>", sort, type, position);
}
