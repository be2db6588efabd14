/*
 * Run puts the centre on out as one coordinate pair and its reports and refusals on err, so the
 * two can be read apart. Declare binds the options to m_arguments by reference: it has to run
 * before the command line is parsed, and the object must stay in place until the parse is over.
 * Run then only reads those fields.
 */
#include "cli/CenterCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CommandOutput.h"
#include "report/Reasons.h"
#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"

namespace kestrovan {

const char* CenterCommand::Name() const
{
    return "center";
}

const char* CenterCommand::Summary() const
{
    return "prints the centre of the template's positions";
}

const char* CenterCommand::Synopsis() const
{
    return "  kestrovan-cli center TEMPLATE [--details] [--move-look-alikes]\n";
}

const char* CenterCommand::Description() const
{
    return "center    prints the centre of the template's positions\n";
}

void CenterCommand::Declare(CLI::App& command)
{
    command.add_option("TEMPLATE", m_arguments.templatePath, "the base template")->required();
    command.add_flag("--details", m_arguments.details, "one line for everything that stays");
    command.add_flag("--move-look-alikes", m_arguments.moveLookAlikes, "arrays that look like positions move too");
}

std::string CenterCommand::Check(const CLI::App& /*command*/)
{
    // No condition of its own: the required TEMPLATE is left to the parser, and the two flags
    // combine freely.
    return std::string();
}

int CenterCommand::Run(const std::string& /*programDirectory*/, std::ostream& out, std::ostream& err) const
{
    const Arguments& arguments = m_arguments;
    const ParsedTemplate parsed = ParsedTemplate::Read(arguments.templatePath, ParsedTemplate::Keep::Nothing,
                                                       ReadOptions(arguments.moveLookAlikes));
    // Has to come before the centre is used: an unreadable template ends here, with the reason on
    // err and no coordinates on out.
    if (!parsed.Readable()) {
        PrintCannotRead(parsed, arguments.templatePath, err);
        return kExitRefused;
    }
    PrintReport(LoadReportLines(parsed.Report(), parsed.CenterX(), parsed.CenterY()), err);
    PrintReport(HeightAndNameReportLines(parsed.Report(), HeightMode::Ground), err);
    if (arguments.details) {
        PrintReport(parsed.Report().DetailLines(false), err);
        PrintReport(NameDetailLines(parsed.Names(), false, {}), err);
    }
    out << FormatCoordinatePair(parsed.CenterX(), parsed.CenterY()) << '\n';
    return Finish(out, err);
}

} // namespace kestrovan
