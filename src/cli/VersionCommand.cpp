#include "cli/VersionCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CommandOutput.h"
#include "config/ConfigStore.h"
#include "config/ProgramDirectories.h"
#include "config/ProgramLayout.h"
#include "report/Reasons.h"

#ifndef KESTROVAN_VERSION
#define KESTROVAN_VERSION "unknown"
#endif

namespace kestrovan {

const char* VersionCommand::Name() const
{
    return "--version";
}

const char* VersionCommand::Summary() const
{
    return "prints the version and where the files are";
}

// Its line is the one it shares with --help.
const char* VersionCommand::Synopsis() const
{
    return "";
}

const char* VersionCommand::Description() const
{
    return "";
}

void VersionCommand::Declare(CLI::App& program)
{
    const std::string summary = Summary();
    m_flag = program.add_flag(Name(), summary);
}

// --version goes alone, which the command line checks with --help.
std::string VersionCommand::Check(const CLI::App& /*program*/)
{
    return std::string();
}

bool VersionCommand::Asked() const
{
    return m_flag != nullptr && m_flag->count() > 0;
}

// A configuration that gives no output folder is shown, not refused.
int VersionCommand::Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const
{
    const ProgramLayout layout = ChooseProgramLayout(ReadLayoutInputs(programDirectory));
    // Asking for the version only looks: the user's configuration file is not rewritten by it.
    const ConfigStore config(layout.defaultsPath, ConfigStoreOptionsFor(layout, false));
    const ProgramDirectories directories = ResolveProgramDirectories(config, layout);
    out << "kestrovan-cli " << KESTROVAN_VERSION << '\n';
    out << LayoutStatusLine(layout, directories.outputDirectory) << '\n';
    if (!directories.error.empty()) {
        PrintError(directories.error, directories.reason, out);
    }
    out << "Defaults file: " << layout.defaultsPath << '\n';
    if (!layout.programConfigDirectory.empty()) {
        out << "Configuration folder: " << layout.programConfigDirectory << '\n';
    }
    return Finish(out, err);
}

} // namespace kestrovan
