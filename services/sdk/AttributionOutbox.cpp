/*
 * Stands in for the attribution SDK by appending calls to an outbox as JSON lines; a start by the
 * game and one by the component share WriteStart, so both give lines of the same shape.
 */
#include "services/sdk/AttributionOutbox.h"

#include "engine/core/World.h"
#include "services/sdk/AttributionComponent.h"
#include "services/sdk/SdkSettings.h"

namespace sdk {

using Json = nlohmann::ordered_json;

std::optional<AttributionPlacement> AttributionOutbox::FindSceneComponent() {
    // Logged before the search, so the line appears whether or not a component is found.
    m_outbox.Append(Json{{"op", "findSceneComponent"}});
    if (const auto* placed = engine::FindObjectOfType<AttributionComponent>())
        return AttributionPlacement{placed->startManually};
    return std::nullopt;
}

void AttributionOutbox::Start(const AttributionConfig& config) {
    WriteStart(m_outbox, config, "game");
}

void AttributionOutbox::WriteStart(OutboxFile& outbox, const AttributionConfig& config,
                                   const char* startedBy) {
    // The token passes through Redact before it reaches the file; the other settings are written
    // as they are, enums by name.
    outbox.Append(Json{{"op", "start"},
                       {"startedBy", startedBy},
                       {"appToken", SdkSettings::Redact(config.appToken())},
                       {"environment", ToString(config.environment())},
                       {"allowSuppressLogLevel", config.allowSuppressLogLevel()},
                       {"logLevel", ToString(config.logLevel())},
                       {"sendInBackground", config.sendInBackground()},
                       {"eventBuffering", config.eventBuffering()}});
}

}  // namespace sdk
