/*
 * Draws a template's positions as an SVG picture, together with the moved or turned copy and a map
 * when the options ask for them. Declare binds the options, Check reads them into m_arguments
 * after CLI11 has parsed the line, and Run depends on both having gone before. Run settles how a
 * typed Y is counted, reads the template, checks the map picture, works out the footprints and
 * only then writes the SVG. A step that fails prints its reason and returns kExitRefused, so a
 * refusal before the last step leaves the output file untouched.
 */
#include "cli/PreviewCommand.h"

#include <CLI/CLI.hpp>

#include <optional>

#include "cli/CommandOutput.h"
#include "cli/OptionChecks.h"
#include "config/ConfigStore.h"
#include "config/ProgramLayout.h"
#include "preview/Footprint.h"
#include "preview/MapPicture.h"
#include "preview/PreviewScene.h"
#include "preview/PreviewSvg.h"
#include "preview/TemplatePositions.h"
#include "report/Reasons.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"
#include "text/FileOps.h"
#include "text/StatusTexts.h"

namespace kestrovan {

const char* PreviewCommand::Name() const
{
    return "preview";
}

const char* PreviewCommand::Summary() const
{
    return "draws the template and the copy as an SVG picture";
}

const char* PreviewCommand::Synopsis() const
{
    return "  kestrovan-cli preview TEMPLATE [--west-to-east X (--north-to-south Y [--north-to-south-origin V] |\n"
           "                        --south-to-north Y)] [--rotate DEG] [--anchor X,Y]\n"
           "                        [--map PICTURE --map-size METRES] [--move-look-alikes] --output FILE.svg\n";
}

const char* PreviewCommand::Description() const
{
    return "preview   draws the template's positions, with their box and centre, as an SVG picture in the\n"
           "          new FILE.svg; with a new centre or --rotate it draws the copy that generate would\n"
           "          write as well (without a new centre the copy turns in place); --map draws the\n"
           "          PNG or JPEG PICTURE of the terrain's map beneath, covering 0 to METRES on both axes\n";
}

void PreviewCommand::Declare(CLI::App& command)
{
    // The shared centre, rotation and anchor options come from NewCentreOptions; those added below
    // belong to this command alone.
    m_arguments.Declare(command);
    command.add_flag("--move-look-alikes", m_arguments.moveLookAlikes, "arrays that look like positions move too");
    command.add_option("--output", m_arguments.outputFile, "the new SVG file")
        ->required()
        ->check(NotEmpty("needs a file name"));
    CLI::Option* map = command.add_option("--map", m_map, "a PNG or JPEG picture of the terrain's map")
                           ->check(NotEmpty("needs a picture"));
    CLI::Option* mapSize =
        command.add_option("--map-size", m_mapSize, "the metres the map picture covers")->check(MapSizeCheck());
    // Tied both ways, so CLI11 refuses a picture without its size as well as a size without its
    // picture.
    map->needs(mapSize);
    mapSize->needs(map);
}

std::string PreviewCommand::Check(const CLI::App& command)
{
    // Faults that only show when the options are seen together are looked for first; the values
    // are read only when none is found.
    std::string whole = m_arguments.CheckWhole(command);
    if (!whole.empty()) {
        return whole;
    }
    m_arguments.Read(command);
    // The two options need each other, so --map being given means that m_mapSize holds a checked
    // text too. Without them mapPicture stays empty, which Run takes as no map.
    if (Given(command, "--map")) {
        m_arguments.mapPicture = m_map;
        ReadMapSize(m_mapSize, m_arguments.mapSize);
    }
    return std::string();
}

int PreviewCommand::Run(const std::string& programDirectory, std::ostream& out, std::ostream& err) const
{
    const Arguments& arguments = m_arguments;
    // A North-to-South Y without its own origin counts from the configured one, as generate reads it. Only
    // looking: the configuration file is not rewritten.
    std::optional<YRule> origin = arguments.yRule;
    // The configuration is opened only when a new centre was typed and the options gave no Y rule.
    // A plain preview, or one that only turns the copy, therefore still works when the
    // configuration cannot be read. Past this block, a given centre means that origin holds a
    // value.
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
    const ParsedTemplate parsed = ParsedTemplate::Read(arguments.templatePath, ParsedTemplate::Keep::Positions,
                                                       ReadOptions(arguments.moveLookAlikes));
    if (!parsed.Readable()) {
        PrintCannotRead(parsed, arguments.templatePath, err);
        return kExitRefused;
    }
    // The load report goes to err, not out, and is printed before the map and range checks, so it
    // appears even when one of those refuses the run.
    PrintReport(LoadReportLines(parsed.Report(), parsed.CenterX(), parsed.CenterY()), err);

    // The map is checked before anything is written: a picture the SVG would only show as missing is refused.
    if (!arguments.mapPicture.empty()) {
        const PictureSize size = ReadPictureSize(arguments.mapPicture);
        // One text carries both kinds of refusal: the reason the picture could not be read, or
        // what is wrong with its shape. Empty text means the map is accepted, so the shape is
        // judged only when a size was read.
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
    // Either option alone is enough for a copy; with neither, the scene holds just the original
    // and the range check below is not needed.
    if (arguments.centreGiven || arguments.rotationGiven) {
        BaseCopyRequest request;
        // The anchor and rotation are filled in before the centre, because CopyPivot below is
        // handed this request.
        request.anchor = arguments.anchor;
        request.rotation = ReducedRotation(arguments.rotation);
        if (arguments.centreGiven) {
            // Reading through origin is sound here: with a centre given, the block at the top
            // either filled it or returned.
            request.newCenter = {arguments.westToEast, origin->ScriptY(arguments.typedY)};
        } else {
            // In place: the new centre is the template's own point that the copy turns about.
            request.newCenter = CopyPivot(request, parsed.CenterX(), parsed.CenterY());
        }
        // The copy's footprint is derived from the original's rather than from a second template,
        // so no copy has to be written to draw it.
        scene.copy = CopyFootprint(scene.original, MotionFor(request, parsed.CenterX(), parsed.CenterY()));
        if (!scene.copy.inRange) {
            // No copy was attempted, so a result with the matching status is made up here just to
            // get its wording from CopyFailureReason. That wording takes the centre as typed,
            // which a turn in place does not have; hence the separate sentence for that case.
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
        // Set only once the copy is known to be in range.
        scene.showCopy = true;
    }

    constexpr int kWidth = 1000;
    constexpr int kHeight = 750;
    // PictureReference gets the output file as well as the picture, and is called only when the
    // scene has a map; otherwise the reference is empty.
    const std::string svg =
        PreviewSvgText(scene, kWidth, kHeight, "Kestrovan preview of " + FileNamePart(arguments.templatePath),
                       scene.map.Any() ? PictureReference(arguments.mapPicture, arguments.outputFile) : std::string(),
                       // The grid's Y values in the convention the centre was typed in; script Y without one.
                       arguments.centreGiven && origin ? *origin : YRule{false});
    const Outcome written = WritePreviewSvg(arguments.outputFile, svg);
    PrintByKind(written.lines, out, err);
    return written.ok ? Finish(out, err) : kExitRefused;
}

} // namespace kestrovan
