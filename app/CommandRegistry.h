#pragma once
// Subcommands of the huewave executable. Each subsystem declares its own from its own file in
// app/commands with a static registrar; main() parses and runs the one that was named.
#include <CLI/CLI.hpp>
#include <functional>
#include <vector>

namespace app {

// Declares a subcommand on the root app and returns the callable that runs it when parsed.
using CommandSetup = std::function<std::function<int()>(CLI::App& root)>;

struct CommandRegistrar {
    explicit CommandRegistrar(CommandSetup setup);
};

std::vector<CommandSetup>& RegisteredCommands();

// Parses a huewave command line and runs the subcommand it names; its exit code. main() and the
// benchmarks that play the game in their own process share it.
int RunCommandLine(int argc, char** argv);

}  // namespace app
