#pragma once
// The JSON summary that `huewave play --report FILE` writes at exit. Subsystems add their fields
// (game state, current level ...) from their own file in app/commands.
#include <functional>
#include <nlohmann/json.hpp>

namespace app {

using ReportField = std::function<void(nlohmann::ordered_json& report)>;

struct ReportRegistrar {
    explicit ReportRegistrar(ReportField field);
};

nlohmann::ordered_json BuildReport(int frames);

}  // namespace app
