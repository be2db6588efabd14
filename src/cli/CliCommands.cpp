#include "cli/CliCommands.h"

#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "config/ProgramDirectories.h"
#include "config/ProgramLayout.h"
#include "points/PointLine.h"
#include "points/PointsFile.h"
#include "preview/Footprint.h"
#include "preview/MapPicture.h"
#include "preview/PreviewScene.h"
#include "preview/PreviewSvg.h"
#include "preview/TemplatePositions.h"
#include "template/BaseCopy.h"
#include "template/YRule.h"
#include "template/CoordinateText.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"
#include "text/FileOps.h"
#include "text/FileReason.h"
#include "text/StatusTexts.h"
#include "workspace/Workspace.h"

#ifndef KESTROVAN_VERSION
#define KESTROVAN_VERSION "unknown"
#endif

namespace kestrovan {

namespace {

constexpr const char* kCannotWriteOutput = "Error: cannot write to standard output.";

// A failed write to stdout (a closed pipe, a full disk) must not pass for success.
int Finish(std::ostream& out, std::ostream& err)
{
    out.flush();
    if (!out) {
        err << kCannotWriteOutput << '\n';
        return kExitRefused;
    }
    return kExitDone;
}

// What the window adds to its status list after loading, one line each; warnings never fail a run.
// The error line of a template that could not be read and, when there is one, the line that says why.
void PrintCannotRead(const ParsedTemplate& parsed, const std::string& path, std::ostream& err)
{
    for (const ReportLine& line : TemplateReadFailure(parsed, path)) {
        err << line.text << '\n';
    }
}

// An error, then the line that says what and why, as the window shows them.
void PrintError(const std::string& error, const std::string& reason, std::ostream& err)
{
    err << error << '\n';
    if (!reason.empty()) {
        err << reason << '\n';
    }
}

void PrintReport(const std::vector<std::string>& lines, std::ostream& err)
{
    for (const std::string& line : lines) {
        err << line << '\n';
    }
}

// How the template is read: which arrays that look like positions move.
TemplateReadOptions ReadOptions(const CliArguments& arguments)
{
    TemplateReadOptions options;
    options.lookAlikes.move = arguments.moveLookAlikes;
    return options;
}

// A configuration file that is there but cannot be read may set what the run uses (the origin of North-to-South
// Y above all), so it is refused as the window refuses it at start-up, whatever the options: --output-dir says
// where the copy goes, not that the configuration does not count. A missing file sets nothing and is passed over.
bool RefusedAsUnreadable(const ConfigStore& config, std::ostream& err)
{
    if (config.UnreadablePath().empty()) {
        return false;
    }
    PrintError(status::kConfigReadFail, ReadFailureReason(config.UnreadablePath()), err);
    return true;
}

// The output directory as the window resolves it at start-up, through the same layout and store; false with the
// window's status text when the configuration does not give one.
bool ConfiguredOutputDirectory(const ConfigStore& config, const ProgramLayout& layout, std::string& directory,
                               std::string& error)
{
    const ProgramDirectories directories = ResolveProgramDirectories(config, layout);
    error = directories.error;
    directory = directories.outputDirectory;
    return error.empty();
}

// The version, then the layout in use and where output goes, as the window's start-up line says it, and where
// the configuration is read from. A configuration that gives no output folder is shown, not refused.
int RunVersion(const std::string& programDirectory, std::ostream& out, std::ostream& err)
{
    const ProgramLayout layout = ChooseProgramLayout(ReadLayoutInputs(programDirectory));
    // Asking for the version only looks: the user's configuration file is not rewritten by it.
    const ConfigStore config(layout.defaultsPath, ConfigStoreOptionsFor(layout, false));
    const ProgramDirectories directories = ResolveProgramDirectories(config, layout);
    out << "kestrovan-cli " << KESTROVAN_VERSION << '\n';
    out << LayoutStatusLine(layout, directories.outputDirectory) << '\n';
    if (!directories.error.empty()) {
        PrintError(directories.error, DirectoriesFailureReason(config, layout), out);
    }
    out << "Defaults file: " << layout.defaultsPath << '\n';
    if (!layout.programConfigDirectory.empty()) {
        out << "Configuration folder: " << layout.programConfigDirectory << '\n';
    }
    return Finish(out, err);
}

int RunGenerate(const CliArguments& arguments, const std::string& programDirectory, std::ostream& out,
                std::ostream& err)
{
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
        if (!ConfiguredOutputDirectory(config, layout, outputDirectory, error)) {
            PrintError(error, DirectoriesFailureReason(config, layout), err);
            return kExitRefused;
        }
    }
    // A configuration file that is missing (no matter with --output-dir) sets no such key, so 15350 applies.
    const std::optional<YRule> origin =
        arguments.yRule ? arguments.yRule : YRule::FromConfig(config);
    if (!origin) {
        PrintError(status::kNoNorthToSouthOrigin, OriginFailureReason(config, layout.defaultsPath), err);
        return kExitRefused;
    }

    BaseCopyRequest request;
    request.newCenter = {arguments.westToEast, origin->ScriptY(arguments.typedY)};
    request.rotation = ReducedRotation(arguments.rotation);
    request.templatePath = arguments.templatePath;
    request.outputDirectory = outputDirectory;
    request.heights = arguments.heights;
    request.uniqueNames = arguments.uniqueNames;
    request.anchor = arguments.anchor;
    // Copies at the points of a points file: the file is read before anything else, and refused whole.
    PointsFileReading points;
    if (!arguments.atPoints.empty()) {
        points = ReadPointsFile(arguments.atPoints);
        if (!points.ok) {
            err << points.errorLine << '\n';
            if (!points.reasonLine.empty()) {
                err << points.reasonLine << '\n';
            }
            return kExitRefused;
        }
        if (arguments.turnWithLine) {
            request.rotation = ReducedRotation(arguments.rotation + LineBearing(points.points));
        }
    }
    // The template is read once for its centre and report, keeping nothing; the copy reads it again as it writes.
    const ParsedTemplate parsed =
        ParsedTemplate::Read(arguments.templatePath, ParsedTemplate::Keep::Nothing, ReadOptions(arguments));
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
    const BaseCopyResult result = arguments.atPoints.empty()
                                      ? WriteBaseCopy(request, parsed, outputFileNumber)
                                      : WriteBaseCopiesAtPoints(request, points.points, parsed, outputFileNumber);
    if (result.status != BaseCopyResult::Status::Created) {
        const bool pointsOutOfRange =
            !arguments.atPoints.empty() && result.status == BaseCopyResult::Status::OutOfRange;
        PrintError(result.statusLine,
                   pointsOutOfRange ? std::string(kPointsOutOfRangeReason)
                                    : CopyFailureReason(result, arguments.templatePath, arguments.westToEastText,
                                                        arguments.typedYText),
                   err);
        return kExitRefused;
    }
    if (result.rotated) {
        PrintReport(RotationReportLines(parsed.Report()), err);
    }
    if (arguments.details) {
        PrintReport(parsed.Report().DetailLines(result.rotated), err);
        PrintReport(NameDetailLines(parsed.Names(), arguments.uniqueNames, kept), err);
    }
    out << result.statusLine << '\n';
    if (!arguments.atPoints.empty()) {
        out << status::kCopiesPrefix << result.copies << '\n';
    }
    return Finish(out, err);
}

int RunCenter(const CliArguments& arguments, std::ostream& out, std::ostream& err)
{
    const ParsedTemplate parsed =
        ParsedTemplate::Read(arguments.templatePath, ParsedTemplate::Keep::Nothing, ReadOptions(arguments));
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

int RunPoints(const CliArguments& arguments, std::ostream& out, std::ostream& err)
{
    const PointLineResult points =
        MakePointLine(arguments.originX, arguments.originY, arguments.distance, arguments.angle, arguments.count);
    if (points.refused) {
        err << points.refusal << '\n';
        return kExitRefused;
    }
    if (!arguments.outputFile.empty()) {
        const PointsFileResult written = WritePointsFile(arguments.outputFile, points.lines);
        if (!written.written) {
            PrintError(written.statusLine, written.reasonLine, err);
            return kExitRefused;
        }
        out << written.statusLine << '\n';
        return Finish(out, err);
    }
    std::string text;
    for (const auto& line : points.lines) {
        text += line;
        text += '\n';
    }
    out << text;
    return Finish(out, err);
}

int RunPreview(const CliArguments& arguments, const std::string& programDirectory, std::ostream& out, std::ostream& err)
{
    // A North-to-South Y without its own origin counts from the configured one, as generate reads it. Only
    // looking: the configuration file is not rewritten.
    std::optional<YRule> origin = arguments.yRule;
    if (arguments.centreGiven && !origin) {
        const ProgramLayout layout = ChooseProgramLayout(ReadLayoutInputs(programDirectory));
        const ConfigStore config(layout.defaultsPath, ConfigStoreOptionsFor(layout, false));
        if (RefusedAsUnreadable(config, err)) {
            return kExitRefused;
        }
        origin = YRule::FromConfig(config);
        if (!origin) {
            PrintError(status::kNoNorthToSouthOrigin, OriginFailureReason(config, layout.defaultsPath), err);
            return kExitRefused;
        }
    }

    // Every dot is drawn, so the positions are kept.
    const ParsedTemplate parsed =
        ParsedTemplate::Read(arguments.templatePath, ParsedTemplate::Keep::Positions, ReadOptions(arguments));
    if (!parsed.Readable()) {
        PrintCannotRead(parsed, arguments.templatePath, err);
        return kExitRefused;
    }
    PrintReport(LoadReportLines(parsed.Report(), parsed.CenterX(), parsed.CenterY()), err);

    // The map is checked before anything is written: a picture the SVG would only show as missing is refused.
    if (!arguments.mapPicture.empty()) {
        const PictureSize size = ReadPictureSize(arguments.mapPicture);
        const std::string shape = size.ok ? MapShapeReason(arguments.mapPicture, size.width, size.height) : size.reason;
        if (!shape.empty()) {
            PrintError(status::kCannotReadMap, shape, err);
            return kExitRefused;
        }
    }

    PreviewScene scene;
    scene.original = TemplateFootprint(TemplatePositions(parsed), {parsed.CenterX(), parsed.CenterY()});
    scene.anchor = arguments.anchor;
    scene.map = {arguments.mapPicture, arguments.mapSize};
    if (arguments.centreGiven || arguments.rotationGiven) {
        BaseCopyRequest request;
        request.anchor = arguments.anchor;
        request.rotation = ReducedRotation(arguments.rotation);
        if (arguments.centreGiven) {
            request.newCenter = {arguments.westToEast, origin->ScriptY(arguments.typedY)};
        } else {
            // In place: the new centre is the template's own point that the copy turns about.
            request.newCenter = CopyPivot(request, parsed.CenterX(), parsed.CenterY());
        }
        scene.copy = CopyFootprint(scene.original, MotionFor(request, parsed.CenterX(), parsed.CenterY()));
        if (!scene.copy.inRange) {
            BaseCopyResult outOfRange;
            outOfRange.status = BaseCopyResult::Status::OutOfRange;
            PrintError(status::kCenterOutOfRange,
                       arguments.centreGiven
                           ? CopyFailureReason(outOfRange, arguments.templatePath, arguments.westToEastText,
                                               arguments.typedYText)
                           : std::string("the turned copy would put positions beyond what a script position can hold"),
                       err);
            return kExitRefused;
        }
        scene.showCopy = true;
    }

    constexpr int kWidth = 1000;
    constexpr int kHeight = 750;
    const std::string svg =
        PreviewSvgText(scene, kWidth, kHeight, "Kestrovan preview of " + FileNamePart(arguments.templatePath),
                       scene.map.Any() ? PictureReference(arguments.mapPicture, arguments.outputFile) : std::string(),
                       // The grid's Y values in the convention the centre was typed in; script Y without one.
                       arguments.centreGiven && origin ? *origin : YRule{false});
    const PreviewFileResult written = WritePreviewSvg(arguments.outputFile, svg);
    if (!written.written) {
        PrintError(written.statusLine, written.reasonLine, err);
        return kExitRefused;
    }
    out << written.statusLine << '\n';
    return Finish(out, err);
}

} // namespace

int RunCliCommand(const CliArguments& arguments, const std::string& programDirectory, std::ostream& out,
                  std::ostream& err)
{
    switch (arguments.command) {
    case CliArguments::Command::Help:
        out << CliUsage();
        return Finish(out, err);
    case CliArguments::Command::Version:
        return RunVersion(programDirectory, out, err);
    case CliArguments::Command::Generate:
        return RunGenerate(arguments, programDirectory, out, err);
    case CliArguments::Command::Center:
        return RunCenter(arguments, out, err);
    case CliArguments::Command::Points:
        return RunPoints(arguments, out, err);
    case CliArguments::Command::Preview:
        return RunPreview(arguments, programDirectory, out, err);
    }
    return kExitUsage;
}

} // namespace kestrovan
