/*
 * Translates game, level and ad reports into progression and ad events on the SDK object held in
 * m_sdk. A level's outcome is told twice, by the status and by the event name. CustomEvent does
 * nothing in this adapter, so base reports it does not override, such as an opened shop or an
 * unlocked item, end there without reaching the SDK.
 */
#include "services/analytics/GameStatsSDK.h"

#include "foundation/Format.h"
#include "services/sdk/GameStatsOutbox.h"

GameStatsSDK::GameStatsSDK() : GameStatsSDK(std::make_shared<sdk::GameStatsOutbox>()) {}

GameStatsSDK::GameStatsSDK(std::shared_ptr<sdk::IGameStats> sdk) : m_sdk(std::move(sdk)) {}

void GameStatsSDK::Init() {
    // This SDK starts without an identifier; m_sdkID stays empty.
    m_sdk->Initialize();
}

void GameStatsSDK::SetAccount(const std::string& accountID, const std::string&, const std::string&,
                              const std::string&) {
    // Only the account ID is passed on; name, server and login platform are dropped.
    m_sdk->SetCustomUserId(accountID);
}

void GameStatsSDK::OnGameStart() {
    m_sdk->ProgressionEvent(sdk::ProgressionStatus::Start, "event_start_game");
}

void GameStatsSDK::OnLevelStart(const std::string& idx) {
    // Level "7" starts as "event_start_level7" and ends as "event_finish_level7" or
    // "event_fail_level7".
    m_sdk->ProgressionEvent(sdk::ProgressionStatus::Start, BK::Format("event_start_level{0}", idx));
}

void GameStatsSDK::OnLevelCompleted(const std::string& idx, int) {
    m_sdk->ProgressionEvent(sdk::ProgressionStatus::Complete, BK::Format("event_finish_level{0}", idx));
}

void GameStatsSDK::OnLevelFailed(const std::string& idx) {
    m_sdk->ProgressionEvent(sdk::ProgressionStatus::Fail, BK::Format("event_fail_level{0}", idx));
}

// Every ad report is a rewarded-video event, interstitial completions included.
void GameStatsSDK::OnAdBegin(const std::string& adScene, const std::string&, const std::string& adSDKName) {
    // The SDK call takes the ad SDK name before the scene, the reverse of this method. Both are
    // strings, so a swap would still compile.
    m_sdk->AdEvent(sdk::AdAction::Show, sdk::AdKind::RewardedVideo, adSDKName, adScene);
}

void GameStatsSDK::OnAdFinished(const std::string& adScene, const std::string& adSDKName) {
    m_sdk->AdEvent(sdk::AdAction::RewardReceived, sdk::AdKind::RewardedVideo, adSDKName, adScene);
}

void GameStatsSDK::OnAdFailed(const std::string& adScene, const std::string&, const std::string& adSDKName) {
    m_sdk->AdEvent(sdk::AdAction::FailedShow, sdk::AdKind::RewardedVideo, adSDKName, adScene);
}

void GameStatsSDK::OnAdClicked(const std::string& adScene, const std::string& sdkName) {
    m_sdk->AdEvent(sdk::AdAction::Clicked, sdk::AdKind::RewardedVideo, sdkName, adScene);
}
