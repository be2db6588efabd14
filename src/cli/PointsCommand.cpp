/*
 * Turns five required numbers into lines of point text, which go to a file or to out. Declare
 * binds each option to a member, Check converts the typed numbers into m_arguments once CLI11 has
 * accepted them, and Run reads m_arguments alone. The calls must come in that order, since Run
 * would otherwise work from the zeros that Arguments starts with.
 */
#include "cli/PointsCommand.h"

#include <CLI/CLI.hpp>

#include "cli/CommandOutput.h"
#include "cli/OptionChecks.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"
#include "text/FieldNumber.h"

namespace kestrovan {

const char* PointsCommand::Name() const
{
    return "points";
}

const char* PointsCommand::Summary() const
{
    return "prints a line of points along a bearing, or writes them to FILE";
}

const char* PointsCommand::Synopsis() const
{
    return "  kestrovan-cli points --origin-x X --origin-y Y --distance D --angle A --count N [--output FILE]\n";
}

const char* PointsCommand::Description() const
{
    return "points    prints a line of points from the origin along a bearing (degrees clockwise from\n"
           "          north), or writes them to FILE\n";
}

void PointsCommand::Declare(CLI::App& command)
{
    // CLI11 keeps a reference to each bound member, so this object must stay in place until the
    // line has been parsed. The numbers are bound as text: the checks see them as typed, and Check
    // converts them later.
    command.add_option("--origin-x", m_originX, "script X of the origin")->required()->check(NumberCheck());
    command.add_option("--origin-y", m_originY, "script Y of the origin")->required()->check(NumberCheck());
    command.add_option("--distance", m_distance, "metres from one point to the next")->required()->check(NumberCheck());
    command.add_option("--angle", m_angle, "bearing in degrees clockwise from north")->required()->check(NumberCheck());
    command.add_option("--count", m_count, "how many points, 1 to 100000")->required()->check(CountCheck());
    command.add_option("--output", m_arguments.outputFile, "the points file to write")
        ->check(NotEmpty("needs a file name"));
}

// Every option is checked on its own; here the numbers are only read.
std::string PointsCommand::Check(const CLI::App& /*command*/)
{
    m_arguments.originX = static_cast<float>(ReadCheckedNumber(m_originX));
    m_arguments.originY = static_cast<float>(ReadCheckedNumber(m_originY));
    m_arguments.distance = static_cast<float>(ReadCheckedNumber(m_distance));
    m_arguments.angle = static_cast<float>(ReadCheckedNumber(m_angle));
    m_arguments.count = static_cast<std::int32_t>(ReadFieldCount(std::string(), m_count).value);
    return std::string();
}

int PointsCommand::Run(const std::string& /*programDirectory*/, std::ostream& out, std::ostream& err) const
{
    const Arguments& arguments = m_arguments;
    const PointLineResult points =
        MakePointLine(arguments.originX, arguments.originY, arguments.distance, arguments.angle, arguments.count);
    // A refusal ends the run here, before any point is printed or any file is written.
    if (!points.outcome.ok) {
        PrintByKind(points.outcome.lines, out, err);
        return kExitRefused;
    }
    // NotEmpty turns away an empty name, so empty text here can only mean that --output was not
    // given.
    if (!arguments.outputFile.empty()) {
        const Outcome written = WritePointsFile(arguments.outputFile, points.lines);
        PrintByKind(written.lines, out, err);
        return written.ok ? Finish(out, err) : kExitRefused;
    }
    // Joined first and written in one go; each line, the last included, ends with a newline.
    std::string text;
    for (const auto& line : points.lines) {
        text += line;
        text += '\n';
    }
    out << text;
    return Finish(out, err);
}

} // namespace kestrovan
