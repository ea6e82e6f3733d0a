#pragma once
// The play command's --seed, --record and --replay options, with their checks.
#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace app {

// Adds the three options to `play`; --replay excludes the options in `notWithReplay` (the recording
// fixes what they would set).
void AddRecordingOptions(CLI::App* play, std::string& seed, std::string& record, std::string& replay,
                         const std::vector<CLI::Option*>& notWithReplay);

}  // namespace app
