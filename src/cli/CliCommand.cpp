/*
 * Tells an option that was typed from one left at its default by the number of times CLI11 saw it.
 */
#include "cli/CliCommand.h"

#include <CLI/CLI.hpp>

namespace kestrovan {

bool Given(const CLI::App& command, const std::string& name)
{
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option == nullptr) {
        // The filter accepts every subcommand, because without one CLI11 lists only those the
        // parse has chosen.
        for (const CLI::App* group : command.get_subcommands([](const CLI::App*) { return true; })) {
            option = group->get_option_no_throw(name);
            if (option != nullptr) {
                break;
            }
        }
    }
    return option != nullptr && option->count() > 0;
}

} // namespace kestrovan
