/*
 * Collects command setups, declares them all on a fresh root for each command line and runs the
 * callable of the one parsed.
 */
#include "app/CommandRegistry.h"

namespace app {

std::vector<CommandSetup>& RegisteredCommands() {
    // Built on first use, so static registrars in other files can add to it in any initialization
    // order.
    static std::vector<CommandSetup> commands;
    return commands;
}

CommandRegistrar::CommandRegistrar(CommandSetup setup) {
    RegisteredCommands().push_back(std::move(setup));
}

int RunCommandLine(int argc, char** argv) {
    CLI::App root{"Huewave: steer the runner, dye the garment. Run 'huewave <command> --help' for details."};
    root.require_subcommand(1);
    struct Entry {
        CLI::App* command;
        std::function<int()> run;
    };
    std::vector<Entry> entries;
    for (const CommandSetup& setup : RegisteredCommands()) {
        auto run = setup(root);
        // The filter lists subcommands not yet parsed too; the last is taken as this setup's own.
        const auto all = root.get_subcommands([](CLI::App*) { return true; });
        if (!all.empty() && run) entries.push_back({all.back(), std::move(run)});
    }
    try {
        root.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help lands here too, as a ParseError.
        return root.exit(e);
    }
    for (const Entry& e : entries)
        if (e.command->parsed()) return e.run();
    return 0;
}

}  // namespace app
