/*
 * Joins the synopses and descriptions of the commands it is given, and its own, into one usage
 * text, and prints whatever text was stored last. Declare has to run before Asked can be true, and
 * SetText before Run, which otherwise prints nothing. The commands are held by plain pointers and
 * not owned, so they must outlive this object.
 */
#include "cli/HelpCommand.h"

#include <CLI/CLI.hpp>

#include <utility>

#include "cli/CommandOutput.h"

namespace kestrovan {

HelpCommand::HelpCommand(std::vector<const CliCommand*> lineOrder, std::vector<const CliCommand*> paragraphOrder)
    : m_lineOrder(std::move(lineOrder)), m_paragraphOrder(std::move(paragraphOrder))
{
    // It lists itself, last in both orders, so callers leave it out. The object must stay where it
    // was built: a copy would still point to the original.
    m_lineOrder.push_back(this);
    m_paragraphOrder.push_back(this);
}

const char* HelpCommand::Name() const
{
    return "--help";
}

const char* HelpCommand::Summary() const
{
    return "prints the usage of every command";
}

const char* HelpCommand::Synopsis() const
{
    return "  kestrovan-cli COMMAND --help\n"
           "  kestrovan-cli --help | --version\n";
}

// What holds for every command.
const char* HelpCommand::Description() const
{
    return "generate, center and preview say on stderr how many positions move and which lines stay\n"
           "as they are; with --details, generate and center add one line for everything that stays,\n"
           "\"line N: WHAT: REASON\". With --move-look-alikes, every array that looks like a position\n"
           "(the warning's lines) moves as well. An error is followed by a line that says why.\n"
           "Every number must be exactly one number as the window's fields take it (\"1d2\" is 100);\n"
           "\"12abc\", \"6o00\" or an empty value is refused.\n"
           "Exit status: 0 done, 1 refused or failed, 2 usage error.\n";
}

void HelpCommand::Declare(CLI::App& program)
{
    // CLI11 gives every App a help flag that ends parsing with an exception. Calling this without
    // a name removes it, which frees --help to be an ordinary flag that is merely counted.
    program.set_help_flag();
    const std::string summary = Summary();
    m_flag = program.add_flag(Name(), summary);
}

// --help goes alone, which the command line checks with --version.
std::string HelpCommand::Check(const CLI::App& /*program*/)
{
    return std::string();
}

bool HelpCommand::Asked() const
{
    // The flag belongs to the App, which must still exist here; before Declare the pointer is null
    // and the answer is false.
    return m_flag != nullptr && m_flag->count() > 0;
}

std::string HelpCommand::Usage() const
{
    // Each piece brings its own LF, so only the blank line between the two parts is added.
    std::string usage = "Usage:\n";
    for (const CliCommand* command : m_lineOrder) {
        usage += command->Synopsis();
    }
    usage += '\n';
    for (const CliCommand* command : m_paragraphOrder) {
        usage += command->Description();
    }
    return usage;
}

void HelpCommand::SetText(std::string text)
{
    m_text = std::move(text);
}

// Nothing is said on err: a usage that cannot be printed has nowhere better to go.
int HelpCommand::Run(const std::string& /*programDirectory*/, std::ostream& out, std::ostream& /*err*/) const
{
    out << m_text;
    out.flush();
    return out ? kExitDone : kExitRefused;
}

} // namespace kestrovan
