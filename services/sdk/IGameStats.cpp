/*
 * Maps the progression and ad enums to fixed text for the game_stats lines; each switch lists its
 * enumerators without a default, so a compiler can warn when a new one has no case.
 */
#include "services/sdk/IGameStats.h"

namespace sdk {

const char* ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "?";
}

const char* ToString(AdAction action) {
    switch (action) {
        case AdAction::Clicked:
            return "clicked";
        case AdAction::Show:
            return "show";
        case AdAction::FailedShow:
            return "failedShow";
        case AdAction::RewardReceived:
            return "rewardReceived";
    }
    return "?";
}

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::RewardedVideo:
            return "rewardedVideo";
    }
    // A new kind without its own case would come out as this question mark.
    return "?";
}

}  // namespace sdk
