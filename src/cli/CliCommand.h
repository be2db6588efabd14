#pragma once

#include <ostream>
#include <string>

namespace CLI {
class App;
class Option;
} // namespace CLI

namespace kestrovan {

/** One command of kestrovan-cli: its options with their checks, the checks across them, and its run. */
class CliCommand
{
public:
    CliCommand() = default;
    CliCommand(const CliCommand&) = delete;
    CliCommand& operator=(const CliCommand&) = delete;
    CliCommand(CliCommand&&) = delete;
    CliCommand& operator=(CliCommand&&) = delete;
    virtual ~CliCommand() = default;

    // The word that chooses the command, and the line CLI11 puts at the top of its usage.
    virtual const char* Name() const = 0;
    virtual const char* Summary() const = 0;
    // The command's lines in the usage of every command, and its paragraph below them; each line ends in LF.
    virtual const char* Synopsis() const = 0;
    virtual const char* Description() const = 0;

    // Adds the options, each with its check, to the command; their values land in the command.
    virtual void Declare(CLI::App& command) = 0;
    // The checks across options once the command line is whole, which also read the values the run takes: the
    // line that says what is wrong, or empty text.
    virtual std::string Check(const CLI::App& command) = 0;
    // Runs the command. programDirectory is the executable's folder, ending with a separator (or empty): it
    // decides the layout, which gives the configuration. Results go to out, refusals and failures to err.
    virtual int Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const = 0;
};

// Whether the command line gave the option, which may sit in one of the command's groups.
bool Given(const CLI::App& command, const std::string& name);

} // namespace kestrovan
