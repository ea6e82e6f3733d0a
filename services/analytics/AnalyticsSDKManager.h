#pragma once
// The one analytics facade: logs each game report, drops level reports without a usable level index,
// and fans the report out to the four adapters in a fixed order. Called by the start-up (account,
// game start), GameController (level start/win/fail, shop) and the ad facade (ad progress).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SceneSingleton.h"
#include "services/analytics/AnalyticsSDKBase.h"
#include "services/analytics/CustomEventArgs.h"

class AnalyticsSDKManager : public BK::SceneSingleton<AnalyticsSDKManager> {
public:
    static constexpr int kMaxReportedLevel = 50;

    // Adds the adapters: regional, game-analytics, attribution, social (the fan-out order).
    void Awake() override;

    void Init();
    void SetAccount(const std::string& accountID, const std::string& accountName,
                    const std::string& serverName, const std::string& loginPlatform);
    void GameStart();
    void LevelStart(int idx);
    void LevelComplete(int idx, int score);
    void LevelFail(int idx);
    void AdBegin(const std::string& adScene);
    void AdSuccess(const std::string& adScene);
    void AdFail(const std::string& adScene);
    void AdClick(const std::string& adScene);
    void ShopOpen();
    // Nothing at all (not even the log line) for an empty event name.
    void CustomEvent(const std::string& eventID, const CustomEventArgsList* args);

    // "参数名:{key}  参数：{value}    " per argument; empty for absent args.
    static std::string EventArgsToString(const CustomEventArgsList* args);

    const std::vector<std::unique_ptr<AnalyticsSDKBase>>& sdks() const { return m_sdks; }
    // Appends the adapter `make` constructs (and so starts). One that fails to construct is logged
    // under `name` and left out, so it cannot keep the others, or the game, from starting.
    bool AddSdk(const std::string& name, const std::function<std::unique_ptr<AnalyticsSDKBase>()>& make);

private:
    // False (after logging why) when idx is outside 1..kMaxReportedLevel.
    static bool PassesLevelGuard(const char* operation, int idx);
    template <class F>
    void FanOut(F&& report);

    std::vector<std::unique_ptr<AnalyticsSDKBase>> m_sdks;
};
