#pragma once
// Analytics adapter of the game-analytics SDK: game and level reports become progression events,
// ad reports become rewarded-video ad events; custom events are not sent to this SDK.
#include <memory>

#include "services/analytics/AnalyticsSDKBase.h"
#include "services/sdk/IGameStats.h"

class GameStatsSDK : public AnalyticsSDKBase {
public:
    // The shipped outbox SDK.
    GameStatsSDK();
    explicit GameStatsSDK(std::shared_ptr<sdk::IGameStats> sdk);

    void Init() override;
    void SetAccount(const std::string& accountID, const std::string& accountName,
                    const std::string& serverName, const std::string& loginPlatform) override;
    void OnGameStart() override;
    void OnLevelStart(const std::string& idx) override;
    void OnLevelCompleted(const std::string& idx, int score) override;
    void OnLevelFailed(const std::string& idx) override;
    void OnAdBegin(const std::string& adScene, const std::string& reason,
                   const std::string& adSDKName) override;
    void OnAdFinished(const std::string& adScene, const std::string& adSDKName) override;
    void OnAdFailed(const std::string& adScene, const std::string& failedReason,
                    const std::string& adSDKName) override;
    void OnAdClicked(const std::string& adScene, const std::string& sdkName) override;
    void OnLevelUp(int) override {}
    void OnUpgrade(const std::string&, const ObjItem&) override {}
    void CustomEvent(const std::string&, const CustomEventArgsList*) override {}

    std::string ToString() const override { return "GameStatsSDK"; }

private:
    std::shared_ptr<sdk::IGameStats> m_sdk;
};
