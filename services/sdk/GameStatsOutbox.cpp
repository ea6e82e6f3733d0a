/*
 * Each call becomes one JSON line appended at once, with an op key naming the call and the
 * arguments after it; nothing is kept between calls apart from the outbox's own state.
 */
#include "services/sdk/GameStatsOutbox.h"

namespace sdk {

using Json = nlohmann::ordered_json;

void GameStatsOutbox::Initialize() {
    m_outbox.Append(Json{{"op", "initialize"}});
}

void GameStatsOutbox::SetCustomUserId(const std::string& userID) {
    m_outbox.Append(Json{{"op", "setCustomUserId"}, {"userId", userID}});
}

void GameStatsOutbox::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    // The status goes out as text, not as a number, so reordering the enum leaves the recorded
    // lines unchanged.
    m_outbox.Append(Json{{"op", "progression"}, {"status", ToString(status)}, {"name", progression}});
}

void GameStatsOutbox::AdEvent(AdAction action, AdKind kind, const std::string& network,
                              const std::string& placement) {
    m_outbox.Append(Json{{"op", "adEvent"},
                         {"action", ToString(action)},
                         {"adType", ToString(kind)},
                         {"network", network},
                         {"placement", placement}});
}

}  // namespace sdk
