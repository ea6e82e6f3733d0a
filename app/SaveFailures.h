#pragma once
// The saves of a play run that failed, where a tester sees them: the report's "saveErrors" and a
// line on stderr. Read once the quit's saves have landed (after MainLoop::Shutdown).
#include <nlohmann/json.hpp>

namespace app {

class SaveFailures {
public:
    // Adds "saveErrors": {"count": N, "messages": [...]} to the report.
    static void AddTo(nlohmann::ordered_json& report);
    // Writes the count and the first reason to stderr when a save failed; the count.
    static int Tell();
};

}  // namespace app
