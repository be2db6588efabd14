#include "cli/UsageError.h"

#include <CLI/CLI.hpp>

#include <vector>

namespace kestrovan {

namespace {

// The command and its groups of options, in the order CLI11 goes through them.
std::vector<const CLI::App*> CommandAndGroups(const CLI::App& command)
{
    std::vector<const CLI::App*> levels{&command};
    for (const CLI::App* group : command.get_subcommands([](const CLI::App* sub) { return sub->get_name().empty(); })) {
        levels.push_back(group);
    }
    return levels;
}

// An option that takes a value, as opposed to a flag.
bool TakesValue(const CLI::Option& option)
{
    return option.get_items_expected_max() > 0;
}

// The option the command line ended on without its value ("--rotate" or "--rotate="), or null.
const CLI::Option* ValueRunOut(const CLI::App& command, const std::string& lastArgument)
{
    std::string name = lastArgument;
    if (!name.empty() && name.back() == '=') {
        name.pop_back();
    }
    if (name.rfind("--", 0) != 0 || name.find('=') != std::string::npos) {
        return nullptr;
    }
    for (const CLI::App* level : CommandAndGroups(command)) {
        const CLI::Option* option = level->get_option_no_throw(name);
        if (option != nullptr && TakesValue(*option)) {
            return option;
        }
    }
    return nullptr;
}

// The first value option given more than once, in the order CLI11 takes the values.
const CLI::Option* GivenTwice(const CLI::App& command)
{
    for (const CLI::App* level : CommandAndGroups(command)) {
        for (const CLI::Option* option : level->get_options()) {
            if (!option->get_positional() && TakesValue(*option) && option->count() > 1) {
                return option;
            }
        }
    }
    return nullptr;
}

// The first required option not given: CLI11 goes through the command's own options before its groups.
std::string Missing(const CLI::App& command)
{
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_required() && option->count() == 0) {
            return option->get_positional() ? "missing " + option->get_name() : "missing option " + option->get_name();
        }
    }
    // A group of options that allows one of them, given more.
    for (const CLI::App* group : CommandAndGroups(command)) {
        // CLI11 gives a group the help flag of its command, which is no choice of the group's.
        const std::vector<const CLI::Option*> options =
            group->get_options([group](const CLI::Option* option) { return option != group->get_help_ptr(); });
        std::size_t given = 0;
        std::string names;
        for (std::size_t i = 0; i < options.size(); ++i) {
            given += options[i]->count() > 0 ? 1 : 0;
            names += (i == 0 ? "" : i + 1 == options.size() ? " and " : ", ") + options[i]->get_name();
        }
        if (group != &command && group->get_require_option_max() > 0 && given > group->get_require_option_max()) {
            return "options " + names + " exclude each other";
        }
    }
    return std::string();
}

} // namespace

std::string UsageErrorMessage(const CLI::App& command, const CLI::Error& error, const std::string& lastArgument)
{
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // A value that ran out stops the reading of the line; only a line read whole can give a value twice.
        if (const CLI::Option* option = ValueRunOut(command, lastArgument)) {
            return "option " + option->get_name() + " needs a value";
        }
        if (const CLI::Option* option = GivenTwice(command)) {
            return "option " + option->get_name() + " given twice";
        }
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        std::string missing = Missing(command);
        if (!missing.empty()) {
            return missing;
        }
    }
    return error.what();
}

} // namespace kestrovan
