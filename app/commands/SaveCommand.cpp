// huewave save show|reset|pass [--data-dir DIR]: the testers' view of the saved progress, through the
// game's own save code. The record goes to stdout; log lines and notes go to stderr.
#include <iostream>
#include <memory>
#include <string>

#include "app/CommandRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/storage/DataFolderLock.h"
#include "foundation/Debugger.h"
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

int Run(const SaveOptions& options, int (*tool)(std::ostream&, std::ostream&), bool writes) {
    LogToStderr();
    // Debug.log belongs to the game: the one whose run is being looked into, or one still running.
    BK::Debugger::SetLogFileEnabled(false);
    // Showing reads what is there and creates nothing, not even the folder.
    engine::Application::SetPersistentDataPath(options.dataDir, writes);
    std::string error;
    if (writes && !engine::DataFolderLock::Acquire(engine::Application::persistentDataPath(), &error)) {
        std::cerr << "huewave save: " << error << "; nothing changed\n";
        return 1;
    }
    const int result = tool(std::cout, std::cerr);
    engine::DataFolderLock::Release();
    return result;
}

app::CommandRegistrar s_save([](CLI::App& root) {
    auto options = std::make_shared<SaveOptions>();
    struct Chosen {
        int (*run)(std::ostream&, std::ostream&) = nullptr;
        bool writes = false;
    };
    auto tool = std::make_shared<Chosen>();
    CLI::App* sub = root.add_subcommand("save", "Show, reset or advance the saved progress");
    sub->require_subcommand(1);
    sub->add_option("--data-dir", options->dataDir, "Persistent data folder (default: the game's)");
    const struct {
        const char* name;
        const char* help;
        int (*run)(std::ostream&, std::ostream&);
        bool writes;  // refused while a game owns the data folder
    } tools[] = {
        {"show", "Print the record the game would load (JSON); stderr says which copy", &SaveTool::Show,
         false},
        {"reset", "Delete the main copy and the backup", &SaveTool::Reset, true},
        {"pass", "Pass the current level as the win panel's next button does", &SaveTool::Pass, true},
    };
    for (const auto& t : tools) {
        CLI::App* cmd = sub->add_subcommand(t.name, t.help);
        cmd->add_option("--data-dir", options->dataDir, "Persistent data folder (default: the game's)");
        cmd->callback([tool, run = t.run, writes = t.writes] { *tool = {run, writes}; });
    }
    return [options, tool] { return Run(*options, tool->run, tool->writes); };
});

}  // namespace
