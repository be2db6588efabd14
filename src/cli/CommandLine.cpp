/*
 * Builds one CLI11 parser at construction and turns an argument list into either a command to run
 * or one error line. CLI11 reads the values into the command objects declared on it; Parse then
 * sorts out help, version and leftover arguments itself, and last asks the chosen command for its
 * check across options. The command in a result points into this object, so the result must not
 * outlive it.
 */
#include "cli/CommandLine.h"

#include <CLI/CLI.hpp>

#include <sstream>

#include "cli/UsageError.h"

namespace kestrovan {

namespace {

// One line that names what is wrong, and where the usage is.
std::string ErrorLine(const std::string& message, const CLI::App* command)
{
    // Only a subcommand has a parent, so a fault in generate points to "kestrovan-cli generate
    // --help" and one in the program itself to the general help.
    const std::string help = command != nullptr && command->get_parent() != nullptr
                                 ? "kestrovan-cli " + command->get_name() + " --help"
                                 : "kestrovan-cli --help";
    return message + " (" + help + " shows the usage)\n";
}

// The arguments no declaration took, as one line, or empty text.
std::string Unexpected(const std::vector<std::string>& remaining, bool commandChosen)
{
    if (remaining.empty()) {
        return std::string();
    }
    // Only the first leftover is named: "--foo" is an unknown option, while "foo" is an unknown
    // command, or an unexpected argument once a command is chosen.
    const std::string& first = remaining.front();
    if (first.rfind("--", 0) == 0) {
        return "unknown option " + first;
    }
    return commandChosen ? "unexpected argument " + first : "unknown command " + first;
}

} // namespace

CommandLine::CommandLine()
    : m_help({&m_generate, &m_center, &m_points, &m_preview, &m_version},
             {&m_generate, &m_center, &m_preview, &m_points, &m_version}),
      m_app(std::make_unique<CLI::App>("", "kestrovan-cli"))
{
    // Options start with "--" on every platform: a path such as /data/out is an argument, never an option.
    m_app->allow_windows_style_options(false);
    m_help.Declare(*m_app);
    m_version.Declare(*m_app);
    m_app->require_subcommand(0, 1);
    // Extras are let through so that CLI11 does not throw on them; Parse words their refusal
    // through Unexpected.
    m_app->allow_extras(true);
    // CLI11's refusals as one line that says what is wrong in the program's words and where the usage is.
    m_app->failure_message([this](const CLI::App* program, const CLI::Error& error) {
        // Runs inside app.exit during Parse, so m_lastArgument must be set before parsing starts.
        const std::vector<CLI::App*> chosen = program->get_subcommands();
        const CLI::App* command = chosen.empty() ? program : chosen.front();
        return ErrorLine(UsageErrorMessage(*command, error, m_lastArgument), command);
    });
    for (CliCommand* command : m_commands) {
        CLI::App* sub = m_app->add_subcommand(command->Name(), command->Summary());
        sub->set_help_flag("--help", "prints this command's usage");
        command->Declare(*sub);
        sub->allow_extras(true);
        sub->positionals_at_end(false);
    }
}

CommandLine::~CommandLine() = default;

CliParseResult CommandLine::Parse(const std::vector<std::string>& args)
{
    CliParseResult result;
    CLI::App& app = *m_app;
    m_lastArgument = args.empty() ? std::string() : args.back();
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // CallForHelp is itself a ParseError, so its handler has to come first or a request for
        // help would end as an error.
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        const std::vector<CLI::App*> chosen = app.get_subcommands();
        m_help.SetText(chosen.empty() ? m_help.Usage() : chosen.front()->help(app.get_name()));
        result.command = &m_help;
        return result;
    } catch (const CLI::ParseError& error) {
        std::ostringstream line;
        // Both streams are the same one, so the failure message is caught wherever CLI11 sends it;
        // the exit code it returns is not used.
        app.exit(error, line, line);
        result.error = line.str();
        return result;
    }

    const std::vector<CLI::App*> chosen = app.get_subcommands();
    // Arguments left over are refused here, in the order they were given.
    for (const CLI::App* level : {&app, chosen.empty() ? nullptr : chosen.front()}) {
        const std::string unexpected =
            level != nullptr ? Unexpected(level->remaining(), !chosen.empty()) : std::string();
        if (!unexpected.empty()) {
            result.error = ErrorLine(unexpected, chosen.empty() ? nullptr : chosen.front());
            return result;
        }
    }
    if (chosen.empty()) {
        // Giving both flags fails this test and the next, so "--help --version" is refused as
        // "unexpected argument --version".
        if (m_help.Asked() && !m_version.Asked()) {
            m_help.SetText(m_help.Usage());
            result.command = &m_help;
            return result;
        }
        if (m_version.Asked() && args.size() == 1) {
            result.command = &m_version;
            return result;
        }
        result.error = ErrorLine(args.empty() ? "missing command" : "unexpected argument " + args.back(), nullptr);
        return result;
    }
    if (m_version.Asked() || m_help.Asked()) {
        result.error = ErrorLine("--help and --version go without a command", nullptr);
        return result;
    }

    const CLI::App* sub = chosen.front();
    for (CliCommand* command : m_commands) {
        if (sub->get_name() == command->Name()) {
            // Check needs the values CLI11 has already stored, and the command enters the result
            // only when it returns empty text.
            const std::string wrong = command->Check(*sub);
            if (!wrong.empty()) {
                result.error = ErrorLine(wrong, sub);
                return result;
            }
            result.command = command;
        }
    }
    return result;
}

} // namespace kestrovan
