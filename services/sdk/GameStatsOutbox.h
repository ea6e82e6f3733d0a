#pragma once
// The shipped game-analytics SDK: records every call in the "game_stats" outbox.
#include "services/sdk/IGameStats.h"
#include "services/sdk/OutboxFile.h"

namespace sdk {

class GameStatsOutbox : public IGameStats {
public:
    static constexpr const char* kRole = "game_stats";

    void Initialize() override;
    void SetCustomUserId(const std::string& userID) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression) override;
    void AdEvent(AdAction action, AdKind kind, const std::string& network,
                 const std::string& placement) override;

private:
    OutboxFile m_outbox{kRole};
};

}  // namespace sdk
