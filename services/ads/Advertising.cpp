#include "services/ads/Advertising.h"

#include <exception>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "foundation/Debugger.h"
#include "services/analytics/AnalyticsSDKManager.h"

HUEWAVE_COMPONENT(Advertising, "Advertising");

namespace {
AnalyticsSDKManager* Analytics() {
    // Null once quitting has begun; ad reports are then dropped.
    return AnalyticsSDKManager::Instance();
}
}  // namespace

void Advertising::SetSDK(std::shared_ptr<IAdvertiseSDK> ad) {
    m_ad = std::move(ad);
    BK::Debugger::Log("[Brelko] 设置广告SDK：{0}", m_ad ? m_ad->ToString() : std::string());
}

bool Advertising::RefuseWhilePlaying() const {
    if (!m_adData.isPlaying) return false;
    BK::Debugger::LogDebug("[Brelko] 当前已有广告正在播放 Position = {0}", m_adData.position);
    return true;
}

void Advertising::ShowRewardVideo(const std::string& position, engine::Delegate<void(bool)> onAdFinished) {
    if (RefuseWhilePlaying()) return;
    if (auto* analytics = Analytics()) analytics->AdClick(position);
    m_adData.SetType(AdType::RewardVideo);
    m_adData.SetPosition(position);
    m_adData.SetResultCallBack(std::move(onAdFinished));
    // An unanswered interstitial stored earlier must not be answered in this request's place.
    m_adData.m_callBack.Clear();
    if (!m_ad) return;
    BK::Debugger::LogDebug("[Brelko] 开始播放广告 Position = {0}", position);
    if (auto* analytics = Analytics()) analytics->AdBegin(position);
    m_adData.OnPlay();
    try {
        m_ad->ShowRewardVideo(IAdvertiseSDK::RewardCallback::Bind(this, &Advertising::OnRewardVideoFinished),
                              position);
    } catch (const std::exception& e) {
        // A bridge that fails cannot answer: the requester learns "no reward" instead of waiting forever.
        BK::Debugger::LogException(e);
        OnRewardVideoFinished(false);
    }
}

void Advertising::ShowInterstitial(const std::string& position, engine::Delegate<void()> onAdFinished) {
    if (RefuseWhilePlaying()) return;
    m_adData.SetType(AdType::Interstitial);
    m_adData.SetPosition(position);
    m_adData.SetCallBack(std::move(onAdFinished));
    // The result callback takes precedence on delivery: drop one left by an unanswered reward request.
    m_adData.m_resCallback.Clear();
    if (!m_ad) return;
    BK::Debugger::LogDebug("[Brelko] 开始播放广告 Position = {0}", position);
    m_adData.OnPlay();
    engine::Ref<Advertising> self(this);
    try {
        m_ad->ShowInterstitial(
            [self] {
                if (Advertising* ads = self.get()) ads->OnRewardVideoFinished(true);
            },
            position);
    } catch (const std::exception& e) {
        BK::Debugger::LogException(e);
        OnRewardVideoFinished(false);
    }
}

void Advertising::OnRewardVideoFinished(bool res) {
    if (!m_adData.isPlaying) return;
    m_adData.isFinished = true;
    m_finishedFrame = engine::Time::frameCount();
    if (res) {
        m_adData.OnSuccess();
        if (auto* analytics = Analytics()) analytics->AdSuccess(m_adData.position);
    } else {
        m_adData.OnFailed();
        if (auto* analytics = Analytics()) analytics->AdFail(m_adData.position);
    }
}

void Advertising::Update() {
    if (!m_adData.isPlaying || !m_adData.isFinished) return;
    if (engine::Time::frameCount() <= m_finishedFrame) return;
    // A failing callback is logged and the request still ends, instead of being retried every frame.
    try {
        m_adData.CallOnFinished();
    } catch (const std::exception& e) {
        BK::Debugger::LogException(e);
    }
    m_adData.Reset();
}
