// huewave save show|reset|pass [--data-dir DIR]: the testers' view of the saved progress, through the
// game's own save code. The record goes to stdout; log lines and notes go to stderr.
#include <iostream>
#include <memory>
#include <string>

#include "app/CommandRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "persistence/SaveTool.h"

namespace {

struct SaveOptions {
    std::string dataDir;
};

// Keeps stdout for the record: every log line of the run is written to stderr instead.
void LogToStderr() {
    engine::Debug::SetConsoleEnabled(false);
    engine::Application::logMessageReceived +=
        [](const std::string& message, const std::string&, engine::LogType) { std::cerr << message << "\n"; };
}

int Run(const SaveOptions& options, int (*tool)(std::ostream&, std::ostream&)) {
    LogToStderr();
    if (!options.dataDir.empty()) engine::Application::SetPersistentDataPath(options.dataDir);
    return tool(std::cout, std::cerr);
}

app::CommandRegistrar s_save([](CLI::App& root) {
    auto options = std::make_shared<SaveOptions>();
    auto tool = std::make_shared<int (*)(std::ostream&, std::ostream&)>(nullptr);
    CLI::App* sub = root.add_subcommand("save", "Show, reset or advance the saved progress");
    sub->require_subcommand(1);
    sub->add_option("--data-dir", options->dataDir, "Persistent data folder (default: the game's)");
    const struct {
        const char* name;
        const char* help;
        int (*run)(std::ostream&, std::ostream&);
    } tools[] = {
        {"show", "Print the record the game would load (JSON); stderr says which copy", &SaveTool::Show},
        {"reset", "Delete the main copy and the backup", &SaveTool::Reset},
        {"pass", "Pass the current level as the win panel's next button does", &SaveTool::Pass},
    };
    for (const auto& t : tools) {
        CLI::App* cmd = sub->add_subcommand(t.name, t.help);
        cmd->add_option("--data-dir", options->dataDir, "Persistent data folder (default: the game's)");
        cmd->callback([tool, run = t.run] { *tool = run; });
    }
    return [options, tool] { return Run(*options, *tool); };
});

}  // namespace
