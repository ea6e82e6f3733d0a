#pragma once
// The play command's --seed, --record, --replay and --window options, with their checks.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace app {

// Adds the options to `play` (and --window, which shows a replay in a window); --replay excludes the
// options in `notWithReplay` (the recording fixes what they would set).
void AddRecordingOptions(CLI::App* play, std::string& seed, std::string& record, std::string& replay,
                         bool& window, const std::vector<CLI::Option*>& notWithReplay);

}  // namespace app
