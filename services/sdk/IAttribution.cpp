/*
 * Gives the attribution enums the lowercase text that the outbox's start line records, so changing
 * a string changes the recorded format.
 */
#include "services/sdk/IAttribution.h"

namespace sdk {

const char* ToString(AttributionEnvironment environment) {
    // A two-way test: whatever is not Production reads as sandbox.
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* ToString(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "verbose";
        case AttributionLogLevel::Debug:
            return "debug";
        case AttributionLogLevel::Info:
            return "info";
        case AttributionLogLevel::Warn:
            return "warn";
        case AttributionLogLevel::Error:
            return "error";
        case AttributionLogLevel::Assert:
            return "assert";
        case AttributionLogLevel::Suppress:
            return "suppress";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

}  // namespace sdk
