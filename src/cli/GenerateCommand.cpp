#include "cli/GenerateCommand.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <utility>

#include "cli/CommandOutput.h"
#include "cli/OptionChecks.h"
#include "config/ConfigStore.h"
#include "config/ProgramDirectories.h"
#include "config/ProgramLayout.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"
#include "report/CopyJob.h"
#include "report/Reasons.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"
#include "text/FileOps.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

// The output directory as the window resolves it at start-up, through the same layout and store; false with the
// window's status text when the configuration does not give one.
bool ConfiguredOutputDirectory(const ConfigStore& config, const ProgramLayout& layout, std::string& directory,
                               std::string& error, std::string& reason)
{
    const ProgramDirectories directories = ResolveProgramDirectories(config, layout);
    error = directories.error;
    reason = directories.reason;
    directory = directories.outputDirectory;
    return error.empty();
}

} // namespace

const char* GenerateCommand::Name() const
{
    return "generate";
}

const char* GenerateCommand::Summary() const
{
    return "writes a copy of the template moved to a new centre";
}

const char* GenerateCommand::Synopsis() const
{
    return "  kestrovan-cli generate TEMPLATE --west-to-east X --north-to-south Y [--north-to-south-origin V] "
           "[--rotate DEG] [--output-dir DIR] [--details]\n"
           "  kestrovan-cli generate TEMPLATE --west-to-east X --south-to-north Y [--rotate DEG] [--output-dir DIR]\n"
           "                         [--details]\n"
           "        generate also takes [--heights ground|shape|absolute] [--unique-names [--keep-names A,B]]\n"
           "                            [--anchor X,Y] [--move-look-alikes]\n"
           "  kestrovan-cli generate TEMPLATE --at-points FILE [--rotate DEG] [--turn-with-line] [--heights MODE]\n"
           "                         [--unique-names] [--output-dir DIR] [--details]\n";
}

const char* GenerateCommand::Description() const
{
    return "generate  writes a copy of the template moved to the new centre into DIR, or into the\n"
           "          configured output directory. The script's Y is V minus the North-to-South Y;\n"
           "          V is the configured NORTH_TO_SOUTH_ORIGIN (15350 when it is not set). A\n"
           "          South-to-North Y is the script's Y itself. --rotate turns the base about its\n"
           "          centre by DEG degrees clockwise, and every heading with it. --heights says what\n"
           "          the copy adds to heights above the sea (setPosASL, setPosWorld, createSimpleObject):\n"
           "          the ground's difference at each position (ground, the default), at the centre\n"
           "          (shape), or nothing (absolute). --unique-names ends every marker, vehicle name and\n"
           "          global variable the copy shares with the template in the file's number (_008);\n"
           "          --keep-names leaves the names A, B, ... as they are.\n"
           "          --at-points writes one file with a copy at every point of FILE (lines \"X , Y\" as\n"
           "          points --output writes them); --turn-with-line turns each by the bearing from the\n"
           "          first point to the last. --anchor X,Y (script coordinates, Y counted from the\n"
           "          south) puts that point of the template at the new centre, and turns the copy\n"
           "          about it, instead of the centre of the box\n";
}

// The centre is required unless the copies go to the points of a points file, which Check says.
void GenerateCommand::Declare(CLI::App& command)
{
    m_arguments.Declare(command);
    command.add_option("--output-dir", m_outputDir, "the folder of the copy (default: the configured one)")
        ->check(NotEmpty("needs a directory"));
    command
        .add_option("--heights", m_heights, "what a height above the sea gets: ground (the default), shape or absolute")
        ->check(HeightModeCheck());
    command.add_flag("--unique-names", m_arguments.uniqueNames, "the shared names end in the copy's number");
    command.add_option("--keep-names", m_keepNames, "with --unique-names: these names stay (A,B)")
        ->check(NotEmpty("needs names"));
    command.add_option("--at-points", m_arguments.atPoints, "a copy at every point of this points file")
        ->check(NotEmpty("needs a points file"));
    command.add_flag("--turn-with-line", m_arguments.turnWithLine, "with --at-points: turn by the line's bearing");
    command.add_flag("--details", m_arguments.details, "one line for everything that stays");
    command.add_flag("--move-look-alikes", m_arguments.moveLookAlikes, "arrays that look like positions move too");
}

std::string GenerateCommand::Check(const CLI::App& command)
{
    Arguments& parsed = m_arguments;
    if (!m_heights.empty()) {
        ReadHeightMode(m_heights, parsed.heights);
    }
    const bool atPoints = Given(command, "--at-points");
    // The points give the centres: no centre may be typed besides; without them the centre is required.
    for (const char* centre : {"--west-to-east", "--north-to-south", "--south-to-north", "--north-to-south-origin"}) {
        if (atPoints && Given(command, centre)) {
            return std::string(centre) + ": cannot go with --at-points";
        }
    }
    if (parsed.turnWithLine && !atPoints) {
        return "--turn-with-line: goes with --at-points";
    }
    if (Given(command, "--keep-names")) {
        if (!parsed.uniqueNames) {
            return "--keep-names: goes with --unique-names";
        }
        // Names are words or marker texts; a comma separates them, and blanks around one are not part of it.
        for (std::size_t from = 0; from <= m_keepNames.size();) {
            std::size_t comma = m_keepNames.find(',', from);
            comma = comma == std::string::npos ? m_keepNames.size() : comma;
            const std::string_view name = TrimWhiteSpace(std::string_view(m_keepNames).substr(from, comma - from));
            if (name.empty()) {
                return "--keep-names: an empty name in \"" + m_keepNames + "\"";
            }
            parsed.keptNames.emplace_back(name);
            from = comma + 1;
        }
    }
    if (!atPoints && !parsed.YGiven(command) && !Given(command, "--west-to-east")) {
        return "missing option --west-to-east";
    }
    std::string whole = parsed.CheckWhole(command);
    if (!whole.empty()) {
        return whole;
    }
    parsed.Read(command);
    if (!m_outputDir.empty()) {
        std::string directory = m_outputDir;
#ifdef _WIN32
        // In cmd.exe, "C:\Out\" arrives as C:\Out": the final backslash escapes the closing quote, and the blanks
        // that cmd.exe leaves where it took out a redirection follow it. No Windows path holds a quote, so a
        // trailing one can only be that.
        const auto last = directory.find_last_not_of(' ');
        if (last != std::string::npos && directory[last] == '"') {
            directory.erase(last);
        }
#endif
        if (directory.empty()) {
            return "--output-dir: needs a directory";
        }
        parsed.outputDirectory = directory;
    }
    return std::string();
}

int GenerateCommand::Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const
{
    const Arguments& arguments = m_arguments;
    // The window reads its configuration at start-up, before a template can be chosen. The user's file is only
    // read here, never written.
    const ProgramLayout layout = ChooseProgramLayout(ReadLayoutInputs(programDirectory));
    const ConfigStore config(layout.defaultsPath, ConfigStoreOptionsFor(layout, false));
    std::string outputDirectory;
    if (!arguments.outputDirectory.empty()) {
        if (RefusedAsUnreadable(config, err)) {
            return kExitRefused;
        }
        outputDirectory = WithFinalSeparator(arguments.outputDirectory);
    } else {
        std::string error;
        std::string reason;
        if (!ConfiguredOutputDirectory(config, layout, outputDirectory, error, reason)) {
            PrintError(error, reason, err);
            return kExitRefused;
        }
    }
    // A configuration file that is missing (no matter with --output-dir) sets no such key, so 15350 applies.
    const std::optional<YRule> origin = arguments.yRule ? arguments.yRule : YRule::FromConfig(config);
    if (!origin) {
        PrintError(status::kNoNorthToSouthOrigin, OriginFailureReason(config, layout.defaultsPath), err);
        return kExitRefused;
    }

    CopyJob job;
    BaseCopyRequest& request = job.request;
    request.newCenter = {arguments.westToEast, origin->ScriptY(arguments.typedY)};
    request.rotation = ReducedRotation(arguments.rotation);
    request.templatePath = arguments.templatePath;
    request.outputDirectory = outputDirectory;
    request.heights = arguments.heights;
    request.uniqueNames = arguments.uniqueNames;
    request.anchor = arguments.anchor;
    job.typedX = arguments.westToEastText;
    job.typedY = arguments.typedYText;
    // Copies at the points of a points file: the file is read before anything else, and refused whole.
    if (!arguments.atPoints.empty()) {
        PointsFileReading points = ReadPointsFile(arguments.atPoints);
        if (!points.outcome.ok) {
            PrintReport(points.outcome.lines, err);
            return kExitRefused;
        }
        if (arguments.turnWithLine) {
            request.rotation = ReducedRotation(arguments.rotation + LineBearing(points.points));
        }
        job.points = std::move(points.points);
    }
    // The template is read once for its centre and report, keeping nothing; the copy reads it again as it writes.
    const ParsedTemplate parsed = ParsedTemplate::Read(arguments.templatePath, ParsedTemplate::Keep::Nothing,
                                                       ReadOptions(arguments.moveLookAlikes));
    if (!parsed.Readable()) {
        PrintCannotRead(parsed, arguments.templatePath, err);
        return kExitRefused;
    }
    // A name to keep must be one of the template's: a name mistyped would otherwise be renamed unseen.
    for (const std::string& name : arguments.keptNames) {
        if (parsed.Names().Find(name) == parsed.Names().Names().size()) {
            err << "kestrovan-cli: --keep-names: " << name
                << " is not a name of the template (kestrovan-cli generate --help shows the usage)\n";
            return kExitUsage;
        }
    }
    request.keptNames = arguments.keptNames;
    const std::vector<bool> kept = parsed.Names().Marked(arguments.keptNames);
    PrintReport(LoadReportLines(parsed.Report(), parsed.CenterX(), parsed.CenterY()), err);
    PrintReport(HeightAndNameReportLines(parsed.Report(), arguments.heights, arguments.uniqueNames,
                                         parsed.Names().NamesMarked(kept)),
                err);
    // Every run is a first press after start-up: the number comes from the template's name.
    std::int32_t outputFileNumber = 0;
    const BaseCopyResult result = job.Run(parsed, outputFileNumber);
    if (!result.outcome.ok) {
        PrintReport(result.outcome.lines, err);
        return kExitRefused;
    }
    // The copy's warnings come before the details, what was written after them.
    ReportLines warnings;
    ReportLines written;
    for (const ReportLine& line : result.outcome.lines) {
        (line.kind == ReportLine::Kind::Info ? written : warnings).push_back(line);
    }
    PrintReport(warnings, err);
    if (arguments.details) {
        PrintReport(parsed.Report().DetailLines(result.rotated), err);
        PrintReport(NameDetailLines(parsed.Names(), arguments.uniqueNames, kept), err);
    }
    PrintByKind(written, out, err);
    return Finish(out, err);
}

} // namespace kestrovan
