#pragma once
// The game-analytics SDK as the game reaches it: initialise, a custom user ID, progression events
// and ad events. GameStatsSDK is the only caller; GameStatsOutbox is the shipped implementation.
#include <string>

namespace sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived };
enum class AdKind { RewardedVideo };
const char* ToString(ProgressionStatus status);
const char* ToString(AdAction action);
const char* ToString(AdKind kind);

class IGameStats {
public:
    virtual ~IGameStats() = default;
    virtual void Initialize() = 0;
    virtual void SetCustomUserId(const std::string& userID) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
    virtual void AdEvent(AdAction action, AdKind kind, const std::string& network,
                         const std::string& placement) = 0;
};

}  // namespace sdk
