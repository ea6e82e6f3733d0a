/*
 * Gathers subcommand setups from static registrars into one list.
 */
#include "app/CommandRegistry.h"

namespace app {

std::vector<CommandSetup>& RegisteredCommands() {
    // Built on first call, so registrars may run in any initialization order.
    static std::vector<CommandSetup> commands;
    return commands;
}

CommandRegistrar::CommandRegistrar(CommandSetup setup) {
    RegisteredCommands().push_back(std::move(setup));
}

}  // namespace app
