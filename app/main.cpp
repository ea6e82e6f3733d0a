// huewave: the game (play), and the tester and authoring tools around it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/CommandRegistry.h"

int main(int argc, char** argv) {
    CLI::App root{"Huewave: steer the runner, dye the garment. Run 'huewave <command> --help' for details."};
    root.require_subcommand(1);
    struct Entry {
        CLI::App* command;
        std::function<int()> run;
    };
    std::vector<Entry> entries;
    // Each setup adds its subcommand to the root, so the last one in the list is its own and is
    // paired with the function it returned. A setup must therefore add exactly one top-level
    // command.
    for (const app::CommandSetup& setup : app::RegisteredCommands()) {
        auto run = setup(root);
        const auto all = root.get_subcommands([](CLI::App*) { return true; });
        if (!all.empty() && run) entries.push_back({all.back(), std::move(run)});
    }
    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for --help also arrives here: exit prints the help or the error and gives the
        // matching exit code.
        return root.exit(e);
    }
    for (const Entry& e : entries)
        if (e.command->parsed()) return e.run();
    return 0;
}
