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

}  // namespace app
