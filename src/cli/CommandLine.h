#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "cli/CenterCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/HelpCommand.h"
#include "cli/PointsCommand.h"
#include "cli/PreviewCommand.h"
#include "cli/VersionCommand.h"

namespace CLI {
class App;
} // namespace CLI

namespace kestrovan {

/** The outcome of reading a command line: the command to run, or the one line that says why it is not usable. */
struct CliParseResult
{
    const CliCommand* command = nullptr; // null when the line is not usable
    std::string error;                   // one line naming the option, ended by LF
};

/** kestrovan-cli's command line: every command's declaration, and the reading of the arguments into one of them. */
class CommandLine
{
public:
    CommandLine();
    CommandLine(const CommandLine&) = delete;
    CommandLine& operator=(const CommandLine&) = delete;
    CommandLine(CommandLine&&) = delete;
    CommandLine& operator=(CommandLine&&) = delete;
    ~CommandLine();

    // Reads the arguments after the program name; the command it gives lives as long as this. Every number option
    // must hold exactly one number by the window's field rules, and is refused otherwise.
    CliParseResult Parse(const std::vector<std::string>& args);

private:
    GenerateCommand m_generate;
    CenterCommand m_center;
    PointsCommand m_points;
    PreviewCommand m_preview;
    VersionCommand m_version;
    HelpCommand m_help;
    // The commands a word chooses, in the order CLI11 lists them.
    std::array<CliCommand*, 4> m_commands{&m_generate, &m_center, &m_points, &m_preview};
    std::unique_ptr<CLI::App> m_app;
    std::string m_lastArgument; // where a value that ran out was missed
};

} // namespace kestrovan
