/*
 * Turns the command line into a CliParseResult: filled arguments, a help text or a line of error.
 * Parser declares the commands and has CLI11 store each option's text in OptionTexts, while
 * validators refuse malformed values during the parse. ParseCliArguments then refuses leftovers
 * and combinations that the declarations don't express, and reads the numbers from the texts.
 * Those reads don't look at success again, because the validators have already accepted the same
 * texts; a validator and its later read must therefore change together. CliUsage holds the
 * hand-written help for the whole program.
 */
#include "cli/CliArguments.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <memory>

#include "preview/MapPicture.h"
#include "text/FieldNumber.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

// A value that is exactly one number, as the window's fields take it; CLI11 puts the option's name before the
// reason.
CLI::Validator NumberCheck()
{
    // A CLI11 validator answers with empty text for a good value and with the reason for a bad
    // one. The value is passed by reference, but it is left as typed here, because Read takes the
    // number from it after the parse.
    return CLI::Validator(
        [](std::string& value) { return FieldHoldsNumber(value) ? std::string() : "not a number: \"" + value + "\""; },
        "NUMBER", "number");
}

// A number that can be a turn: finite and at most kLargestAngle either way. 1e300 is refused here, not passed on to
// be rounded to an infinite float that the copy would blame on the new centre.
CLI::Validator AngleCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            // Asked first so that the two failures get different reasons: "12abc" is not a number
            // at all, while 1e300 is one and fails only the angle test below.
            if (!FieldHoldsNumber(value)) {
                return "not a number: \"" + value + "\"";
            }
            return ReadFieldAngle(std::string(), value).ok ? std::string() : "not an angle: \"" + value + "\"";
        },
        "DEG", "angle");
}

// Goes through the same ReadFieldCount that ParseCliArguments calls for the points command, so a
// count accepted here can be read there without asking for ok again.
CLI::Validator CountCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            return ReadFieldCount(std::string(), value).ok ? std::string() : "not a whole number: \"" + value + "\"";
        },
        "N", "count");
}

// An origin is a number that single precision holds, as the configuration's value must be.
CLI::Validator OriginCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            double read = 0.0;
            if (!IsWholeNumber(TrimWhiteSpace(value), read)) {
                return "not a number: \"" + value + "\"";
            }
            // The text is read as a double, so 1e39 gets this far as a finite number; as a float
            // it is infinite, which is what this test refuses.
            return std::isfinite(static_cast<float>(read)) ? std::string()
                                                           : "beyond single precision: \"" + value + "\"";
        },
        "V", "origin");
}

// "X,Y": two plain numbers, as script coordinates are written.
bool ReadAnchor(const std::string& value, MapPoint& anchor)
{
    // Exactly one comma is allowed. "100,200" has it at index 3 and splits into "100" and "200";
    // "100" and "1,2,3" are both refused, the latter because a second comma is found after the
    // first.
    const std::string::size_type comma = value.find(',');
    if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos) {
        return false;
    }
    const FieldNumber x = ReadFieldNumber(std::string(), value.substr(0, comma));
    const FieldNumber y = ReadFieldNumber(std::string(), value.substr(comma + 1));
    if (!x.ok || !y.ok) {
        return false;
    }
    // Written only once both halves are good, so a refused text leaves the caller's anchor as it
    // was.
    anchor = {x.value, y.value};
    return true;
}

CLI::Validator AnchorCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            // A throwaway point: only the verdict counts here. ParseCliArguments calls ReadAnchor
            // again on the same text to keep the coordinates.
            MapPoint anchor;
            return ReadAnchor(value, anchor) ? std::string() : "not two numbers X,Y: \"" + value + "\"";
        },
        "X,Y", "anchor");
}

// Shares ReadMapSize with the later read of --map-size, so the limits of a map size are decided in
// one place. The metres read here are dropped.
CLI::Validator MapSizeCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            double metres = 0.0;
            return ReadMapSize(value, metres) ? std::string() : "not a size in metres above 0: \"" + value + "\"";
        },
        "METRES", "map size");
}

// For options whose empty text would otherwise pass for an option that was not given, as with
// --output-dir, where ParseCliArguments tests the text and not the count. The lambda keeps the
// pointer and not a copy of the words, so what must outlive the parser; the callers pass string
// literals.
CLI::Validator NotEmpty(const char* what)
{
    return CLI::Validator([what](std::string& value) { return value.empty() ? std::string(what) : std::string(); }, "",
                          "not empty");
}

// Starts from 0 and doesn't report failure, so it is meant for texts that a validator has accepted
// during the parse. An option that was not given reaches it as empty text; where that matters, the
// caller asks Given as well.
double Read(const std::string& text)
{
    double value = 0.0;
    IsWholeNumber(TrimWhiteSpace(text), value);
    return value;
}

/** The texts of the options; the numbers are read from them once the command line is whole. */
struct OptionTexts
{
    // Shared by generate, center and preview, as details, output and moveLookAlikes are shared by
    // several commands too. That works because the parser accepts at most one command per run, so
    // no two commands fill the same field.
    std::string templatePath;
    std::string westToEast;
    std::string northToSouth;
    std::string southToNorth;
    std::string origin;
    std::string rotate;
    std::string outputDir;
    std::string output;
    std::string originX;
    std::string originY;
    std::string distance;
    std::string angle;
    std::string count;
    std::string heights;
    std::string atPoints;
    std::string keepNames;
    std::string anchor;
    std::string map;
    std::string mapSize;
    // A flag's own text is not kept: CLI11 sets the bool when the flag is given, and false stands
    // for not given.
    bool details = false;
    bool uniqueNames = false;
    bool turnWithLine = false;
    bool moveLookAlikes = false;
};

// One of the height modes by name.
CLI::Validator HeightModeCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            // Only there to receive the result; the mode that counts is read into the parsed
            // arguments once the command line is whole.
            HeightMode mode = HeightMode::Ground;
            return ReadHeightMode(value, mode) ? std::string()
                                               : "needs ground, shape or absolute, not \"" + value + "\"";
        },
        "MODE", "height mode");
}

/** The parser: one declaration per command, and the texts its options fill. */
struct Parser
{
    // Owns the commands and options that the pointers below refer to, so they are valid only as
    // long as this Parser is.
    CLI::App app{"", "kestrovan-cli"};
    // CLI11 holds references to these fields from the moment an option is declared. A Parser must
    // therefore stay at one address from its construction until the texts have been read.
    OptionTexts texts;
    CLI::App* generate = nullptr;
    CLI::App* center = nullptr;
    CLI::App* points = nullptr;
    CLI::App* preview = nullptr;
    CLI::Option* version = nullptr;
    CLI::Option* rootHelp = nullptr;

    // Declares everything before the parse starts. What CLI11 can check alone is stated here:
    // required options, validators, needs and the limits on groups. Rules that depend on the
    // command or on several options together are left to ParseCliArguments.
    Parser()
    {
        // Options start with "--" on every platform: a path such as /data/out is an argument, never an option.
        app.allow_windows_style_options(false);
        // Takes away CLI11's built-in help flag, which would end the parse with an exception. The
        // plain --help flag that replaces it is merely counted, so ParseCliArguments can tell
        // --help alone from --help beside --version or a command.
        app.set_help_flag();
        rootHelp = app.add_flag("--help", "prints the usage of every command");
        version = app.add_flag("--version", "prints the version and where the files are");
        // None is allowed because --help and --version go without a command; a command that is
        // really missing gets its own error after the parse.
        app.require_subcommand(0, 1);
        // Unknown arguments are collected instead of ending the parse, so that Unexpected can word
        // the error.
        app.allow_extras(true);

        generate = app.add_subcommand("generate", "writes a copy of the template moved to a new centre");
        // Unlike the root's flag, this one is CLI11's real help flag: it throws CallForHelp, so
        // "generate --help" is answered even though the required TEMPLATE is missing.
        generate->set_help_flag("--help", "prints this command's usage");
        // The centre is required unless the copies go to the points of a points file, checked once parsed.
        AddTemplateAndCentre(*generate);
        generate->add_option("--output-dir", texts.outputDir, "the folder of the copy (default: the configured one)")
            ->check(NotEmpty("needs a directory"));
        generate
            ->add_option("--heights", texts.heights,
                         "what a height above the sea gets: ground (the default), shape or absolute")
            ->check(HeightModeCheck());
        generate->add_flag("--unique-names", texts.uniqueNames, "the shared names end in the copy's number");
        generate->add_option("--keep-names", texts.keepNames, "with --unique-names: these names stay (A,B)")
            ->check(NotEmpty("needs names"));
        generate->add_option("--at-points", texts.atPoints, "a copy at every point of this points file")
            ->check(NotEmpty("needs a points file"));
        generate->add_flag("--turn-with-line", texts.turnWithLine, "with --at-points: turn by the line's bearing");
        generate->add_flag("--details", texts.details, "one line for everything that stays");
        generate->add_flag("--move-look-alikes", texts.moveLookAlikes, "arrays that look like positions move too");

        center = app.add_subcommand("center", "prints the centre of the template's positions");
        center->set_help_flag("--help", "prints this command's usage");
        center->add_option("TEMPLATE", texts.templatePath, "the base template")->required();
        center->add_flag("--details", texts.details, "one line for everything that stays");
        center->add_flag("--move-look-alikes", texts.moveLookAlikes, "arrays that look like positions move too");

        points = app.add_subcommand("points", "prints a line of points along a bearing, or writes them to FILE");
        points->set_help_flag("--help", "prints this command's usage");
        points->add_option("--origin-x", texts.originX, "script X of the origin")->required()->check(NumberCheck());
        points->add_option("--origin-y", texts.originY, "script Y of the origin")->required()->check(NumberCheck());
        points->add_option("--distance", texts.distance, "metres from one point to the next")
            ->required()
            ->check(NumberCheck());
        points->add_option("--angle", texts.angle, "bearing in degrees clockwise from north")
            ->required()
            ->check(NumberCheck());
        points->add_option("--count", texts.count, "how many points, 1 to 100000")->required()->check(CountCheck());
        points->add_option("--output", texts.output, "the points file to write")->check(NotEmpty("needs a file name"));

        preview = app.add_subcommand("preview", "draws the template and the copy as an SVG picture");
        preview->set_help_flag("--help", "prints this command's usage");
        AddTemplateAndCentre(*preview);
        preview->add_flag("--move-look-alikes", texts.moveLookAlikes, "arrays that look like positions move too");
        preview->add_option("--output", texts.output, "the new SVG file")
            ->required()
            ->check(NotEmpty("needs a file name"));
        CLI::Option* map = preview->add_option("--map", texts.map, "a PNG or JPEG picture of the terrain's map")
                               ->check(NotEmpty("needs a picture"));
        CLI::Option* mapSize = preview->add_option("--map-size", texts.mapSize, "the metres the map picture covers")
                                   ->check(MapSizeCheck());
        // Needed in both directions: either option without the other is refused during the parse,
        // so the code that reads --map can count on a checked --map-size.
        map->needs(mapSize);
        mapSize->needs(map);

        // The commands collect their leftovers as the root does, and their options may stand
        // before or after TEMPLATE.
        for (CLI::App* command : {generate, center, points, preview}) {
            command->allow_extras(true);
            command->positionals_at_end(false);
        }
    }

    // The template and the new centre, none of it required but the template: X, the typed Y (--north-to-south,
    // with the configured origin or --north-to-south-origin, or --south-to-north) and the rotation.
    void AddTemplateAndCentre(CLI::App& command)
    {
        command.add_option("TEMPLATE", texts.templatePath, "the base template")->required();
        // Not marked as required, because preview can go without a centre and generate can take
        // its centres from --at-points. ParseCliArguments decides when it is missing.
        command.add_option("--west-to-east", texts.westToEast, "script X of the new centre")->check(NumberCheck());
        CLI::Option_group* y = command.add_option_group("Y", "the new centre's Y, in one of two conventions");
        CLI::Option* north =
            y->add_option("--north-to-south", texts.northToSouth, "typed Y counted southwards: script Y = V - Y")
                ->check(NumberCheck());
        CLI::Option* south =
            y->add_option("--south-to-north", texts.southToNorth, "the script's Y itself")->check(NumberCheck());
        CLI::Option* origin = command
                                  .add_option("--north-to-south-origin", texts.origin,
                                              "V: the script Y a typed North-to-South 0 stands for")
                                  ->check(OriginCheck());
        // At most one of the two conventions. None is allowed at this stage, for the same reason
        // that --west-to-east is not required.
        y->require_option(0, 1);
        // The origin only has a meaning for a Y counted southwards, so with --south-to-north, or
        // with no Y at all, it is refused.
        origin->needs(north);
        (void)south;
        command.add_option("--rotate", texts.rotate, "degrees clockwise about the centre")->check(AngleCheck());
        command
            .add_option("--anchor", texts.anchor,
                        "the template's point X,Y (script coordinates) that goes to the new centre")
            ->check(AnchorCheck());
    }
};

// Whether the command line gave the option, which may sit in one of the command's groups.
bool Given(const CLI::App& command, const std::string& name)
{
    // The lookup that doesn't throw is needed because the caller also asks for options that the
    // command may not declare itself, such as --at-points or the two Y options, which belong to a
    // group.
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option == nullptr) {
        // CLI11 keeps an option group as a subcommand of its command. The filter that accepts
        // everything is needed to see the groups whether or not they were used; without a filter
        // only the subcommands that were parsed are returned.
        for (const CLI::App* group : command.get_subcommands([](const CLI::App*) { return true; })) {
            option = group->get_option_no_throw(name);
            if (option != nullptr) {
                break;
            }
        }
    }
    // A declared option that was not on the command line has a count of 0, so being found is not
    // enough.
    return option != nullptr && option->count() > 0;
}

// One line that names what is wrong, and where the usage is.
std::string ErrorLine(const std::string& message, const CLI::App* command)
{
    // The root application has no parent, so passing it or a null pointer gives the general help.
    // For generate the line ends in "(kestrovan-cli generate --help shows the usage)".
    const std::string help = command != nullptr && command->get_parent() != nullptr
                                 ? "kestrovan-cli " + command->get_name() + " --help"
                                 : "kestrovan-cli --help";
    return message + " (" + help + " shows the usage)\n";
}

// CLI11's words made plain where they are not: a group of options, a value missing, an option given twice.
std::string Plain(const std::string& message)
{
    // CLI11 names the group by its list of options, so this text has to match their names and the
    // order in which AddTemplateAndCentre declares them.
    const std::string yGroup = "[--north-to-south,--south-to-north]";
    if (message.find(yGroup) != std::string::npos) {
        return message.find("were given") != std::string::npos || message.find("at most") != std::string::npos
                   ? "options --north-to-south and --south-to-north exclude each other"
                   : "missing option --north-to-south or --south-to-north";
    }
    // The option's name is what stands before the first ": ". Without a colon the name stays empty
    // and the block below is skipped, so the searches that start at colon always have a real
    // position.
    const std::size_t colon = message.find(": ");
    const std::string name = colon == std::string::npos ? std::string() : message.substr(0, colon);
    if (name.rfind("--", 0) == 0) {
        if (message.find(" required but received ") != std::string::npos) {
            return "option " + name + " given twice";
        }
        if (message.find(" missing", colon) != std::string::npos &&
            message.find(" required ", colon) != std::string::npos) {
            return "option " + name + " needs a value";
        }
    }
    const std::string required = " is required";
    // The size test keeps the subtraction from wrapping round for a message shorter than the
    // suffix. "TEMPLATE is required" becomes "missing TEMPLATE", and "--output is required"
    // becomes "missing option --output".
    if (message.size() > required.size() &&
        message.compare(message.size() - required.size(), required.size(), required) == 0) {
        const std::string what = message.substr(0, message.size() - required.size());
        return what.rfind("--", 0) == 0 ? "missing option " + what : "missing " + what;
    }
    // Everything else passes unchanged, among it the validators' reasons, which already follow the
    // option's name.
    return message;
}

// The arguments no declaration took, as one line, or empty text.
std::string Unexpected(const std::vector<std::string>& remaining, bool commandChosen)
{
    if (remaining.empty()) {
        return std::string();
    }
    // Only the first leftover is named. With a command chosen, "--foo" is an unknown option and
    // "foo" an unexpected argument; without one, "foo" is taken for a mistyped command.
    const std::string& first = remaining.front();
    if (first.rfind("--", 0) == 0) {
        return "unknown option " + first;
    }
    return commandChosen ? "unexpected argument " + first : "unknown command " + first;
}

} // namespace

CliParseResult ParseCliArguments(const std::vector<std::string>& args)
{
    CliParseResult result;
    auto parser = std::make_unique<Parser>();
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // The handler for CallForHelp has to stand before the one for ParseError, its base class; the
    // other way round a request for help would be reported as an error.
    try {
        parser->app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        const std::vector<CLI::App*> chosen = parser->app.get_subcommands();
        result.ok = true;
        result.arguments.command = CliArguments::Command::Help;
        result.helpText = chosen.empty() ? CliUsage() : chosen.front()->help(parser->app.get_name());
        return result;
    } catch (const CLI::ParseError& error) {
        const std::vector<CLI::App*> chosen = parser->app.get_subcommands();
        // Options that were parsed before the failure don't matter any more: the result carries
        // only the message, and points to the help of the command if one was recognised.
        result.error = ErrorLine(Plain(error.what()), chosen.empty() ? &parser->app : chosen.front());
        return result;
    }

    const OptionTexts& t = parser->texts;
    CliArguments& parsed = result.arguments;
    const std::vector<CLI::App*> chosen = parser->app.get_subcommands();
    // Arguments left over are refused here, in the order they were given.
    for (const CLI::App* app : {&parser->app, chosen.empty() ? nullptr : chosen.front()}) {
        // The root's leftovers come first and then the command's, so the earliest unknown argument
        // is the one reported. Without a command the second entry is null and counts as having
        // none.
        const std::string unexpected = app != nullptr ? Unexpected(app->remaining(), !chosen.empty()) : std::string();
        if (!unexpected.empty()) {
            result.error = ErrorLine(unexpected, chosen.empty() ? nullptr : chosen.front());
            return result;
        }
    }
    if (chosen.empty()) {
        // Help wins only when --version is absent. "--help --version" falls through both tests,
        // the second because there are two arguments, and ends as "unexpected argument --version".
        if (parser->rootHelp->count() > 0 && parser->version->count() == 0) {
            result.ok = true;
            parsed.command = CliArguments::Command::Help;
            result.helpText = CliUsage();
            return result;
        }
        if (parser->version->count() > 0 && args.size() == 1) {
            result.ok = true;
            parsed.command = CliArguments::Command::Version;
            return result;
        }
        result.error = ErrorLine(args.empty() ? "missing command" : "unexpected argument " + args.back(), nullptr);
        return result;
    }
    // Both flags belong to the root, so they are counted here when they stand before the command,
    // as in "--version center FILE".
    if (parser->version->count() > 0 || parser->rootHelp->count() > 0) {
        result.error = ErrorLine("--help and --version go without a command", nullptr);
        return result;
    }

    const CLI::App* command = chosen.front();
    // Set before the commands part ways, although not every command has both: a text whose option
    // isn't declared for the command is simply empty.
    parsed.templatePath = t.templatePath;
    parsed.outputFile = t.output;
    if (command == parser->points) {
        parsed.command = CliArguments::Command::Points;
        parsed.originX = static_cast<float>(Read(t.originX));
        parsed.originY = static_cast<float>(Read(t.originY));
        parsed.distance = static_cast<float>(Read(t.distance));
        parsed.angle = static_cast<float>(Read(t.angle));
        // CountCheck has accepted this text through the same function, so ok is not asked again.
        parsed.count = static_cast<std::int32_t>(ReadFieldCount(std::string(), t.count).value);
        result.ok = true;
        return result;
    }
    // Points has returned by now; from here on the command is generate, center or preview, all of
    // which take a template.
    parsed.details = t.details;
    parsed.moveLookAlikes = t.moveLookAlikes;
    if (command == parser->center) {
        parsed.command = CliArguments::Command::Center;
        result.ok = true;
        return result;
    }

    parsed.command = command == parser->generate ? CliArguments::Command::Generate : CliArguments::Command::Preview;
    const bool southToNorth = Given(*command, "--south-to-north");
    const bool northToSouth = Given(*command, "--north-to-south");
    // Follows from the Y alone. X is compared with it further down, so until that test this
    // doesn't yet mean a whole centre.
    parsed.centreGiven = southToNorth || northToSouth;
    if (command == parser->generate) {
        parsed.uniqueNames = t.uniqueNames;
        parsed.turnWithLine = t.turnWithLine;
        parsed.atPoints = t.atPoints;
        // Left alone when the option was not given, so the default mode in the parsed arguments
        // stands.
        if (!t.heights.empty()) {
            ReadHeightMode(t.heights, parsed.heights);
        }
        const bool atPoints = Given(*command, "--at-points");
        // The points give the centres: no centre may be typed besides; without them the centre is required.
        for (const char* centre :
             {"--west-to-east", "--north-to-south", "--south-to-north", "--north-to-south-origin"}) {
            if (atPoints && Given(*command, centre)) {
                result.error = ErrorLine(std::string(centre) + ": cannot go with --at-points", command);
                return result;
            }
        }
        // The turn is the bearing from the first point to the last, so without a points file there
        // is nothing to take it from.
        if (t.turnWithLine && !atPoints) {
            result.error = ErrorLine("--turn-with-line: goes with --at-points", command);
            return result;
        }
        if (Given(*command, "--keep-names")) {
            if (!t.uniqueNames) {
                result.error = ErrorLine("--keep-names: goes with --unique-names", command);
                return result;
            }
            // Names are words or marker texts; a comma separates them, and blanks around one are not part of it.
            for (std::size_t from = 0; from <= t.keepNames.size();) {
                // "A, B" gives "A" from index 0 and "B", trimmed, from index 2; then from is 5,
                // past the size of 4, and the loop ends. The loop's bound includes the size itself
                // so that the empty name after the comma in "A," is seen and refused.
                std::size_t comma = t.keepNames.find(',', from);
                comma = comma == std::string::npos ? t.keepNames.size() : comma;
                const std::string_view name = TrimWhiteSpace(std::string_view(t.keepNames).substr(from, comma - from));
                if (name.empty()) {
                    result.error = ErrorLine("--keep-names: an empty name in \"" + t.keepNames + "\"", command);
                    return result;
                }
                parsed.keptNames.emplace_back(name);
                from = comma + 1;
            }
        }
        // Only for generate with neither X nor Y and no points file. That case would pass the test
        // below, where nothing given at all counts as consistent, as it should for preview.
        if (!atPoints && !parsed.centreGiven && !Given(*command, "--west-to-east")) {
            result.error = ErrorLine("missing option --west-to-east", command);
            return result;
        }
    }
    // The new centre is given whole or not at all; without it a copy stands at the template's own centre.
    if (parsed.centreGiven != Given(*command, "--west-to-east")) {
        result.error = ErrorLine(parsed.centreGiven ? "missing option --west-to-east"
                                                    : "missing option --north-to-south or --south-to-north",
                                 command);
        return result;
    }
    // Reached without a centre too, with empty texts, so whoever uses these values has to look at
    // centreGiven first. X is narrowed to single precision, while the typed Y stays a double and
    // both texts are kept as they were typed.
    parsed.westToEast = static_cast<float>(Read(t.westToEast));
    parsed.westToEastText = t.westToEast;
    parsed.typedYText = southToNorth ? t.southToNorth : t.northToSouth;
    parsed.typedY = Read(parsed.typedYText);
    // A rule is set only when the command line decides it: --south-to-north takes Y as the script
    // has it, and an origin typed with --north-to-south builds the rule from that value. A plain
    // --north-to-south leaves yRule as it was, which leaves room for the configured origin.
    if (southToNorth) {
        parsed.yRule = YRule();
        parsed.yRule->countsFromNorth = false;
    } else if (Given(*command, "--north-to-south-origin")) {
        parsed.yRule = YRule::FromValue(std::string(TrimWhiteSpace(t.origin)));
    }
    if (Given(*command, "--anchor")) {
        // Gives the optional a point first, because ReadAnchor writes into an existing one. Its
        // result can be ignored, as AnchorCheck accepted the same text.
        parsed.anchor.emplace();
        ReadAnchor(t.anchor, *parsed.anchor);
    }
    // The size needs no test of its own: --map can't get through the parse without --map-size, and
    // MapSizeCheck has accepted the value.
    if (command == parser->preview && Given(*command, "--map")) {
        parsed.mapPicture = t.map;
        ReadMapSize(t.mapSize, parsed.mapSize);
    }
    // Keeps "--rotate 0" apart from no --rotate at all, which the angle by itself would not show.
    parsed.rotationGiven = Given(*command, "--rotate");
    parsed.rotation = Read(t.rotate);
    if (command == parser->generate && !t.outputDir.empty()) {
        std::string directory = t.outputDir;
#ifdef _WIN32
        // In cmd.exe, "C:\Out\" arrives as C:\Out": the final backslash escapes the closing quote, and the blanks
        // that cmd.exe leaves where it took out a redirection follow it. No Windows path holds a quote, so a
        // trailing one can only be that.
        const auto last = directory.find_last_not_of(' ');
        // Blanks are dropped only together with a quote before them: C:\Out" followed by a blank
        // has its quote at index 6 and becomes C:\Out, while a name without a quote stays as
        // typed.
        if (last != std::string::npos && directory[last] == '"') {
            directory.erase(last);
        }
#endif
        // NotEmpty has refused an empty value already, so this is for a text that was nothing but
        // a quote and became empty by the trimming above.
        if (directory.empty()) {
            result.error = ErrorLine("--output-dir: needs a directory", command);
            return result;
        }
        parsed.outputDirectory = directory;
    }
    result.ok = true;
    return result;
}

// Written by hand and not derived from the declarations in Parser, so an option added, renamed or
// given another default there has to be changed here as well. It answers --help without a command;
// a command's own --help is put together by CLI11 from the descriptions in Parser.
std::string CliUsage()
{
    return "Usage:\n"
           "  kestrovan-cli generate TEMPLATE --west-to-east X --north-to-south Y [--north-to-south-origin V] "
           "[--rotate DEG] [--output-dir DIR] [--details]\n"
           "  kestrovan-cli generate TEMPLATE --west-to-east X --south-to-north Y [--rotate DEG] [--output-dir DIR]\n"
           "                         [--details]\n"
           "        generate also takes [--heights ground|shape|absolute] [--unique-names [--keep-names A,B]]\n"
           "                            [--anchor X,Y] [--move-look-alikes]\n"
           "  kestrovan-cli generate TEMPLATE --at-points FILE [--rotate DEG] [--turn-with-line] [--heights MODE]\n"
           "                         [--unique-names] [--output-dir DIR] [--details]\n"
           "  kestrovan-cli center TEMPLATE [--details] [--move-look-alikes]\n"
           "  kestrovan-cli points --origin-x X --origin-y Y --distance D --angle A --count N [--output FILE]\n"
           "  kestrovan-cli preview TEMPLATE [--west-to-east X (--north-to-south Y [--north-to-south-origin V] |\n"
           "                        --south-to-north Y)] [--rotate DEG] [--anchor X,Y]\n"
           "                        [--map PICTURE --map-size METRES] [--move-look-alikes] --output FILE.svg\n"
           "  kestrovan-cli COMMAND --help\n"
           "  kestrovan-cli --help | --version\n"
           "\n"
           "generate  writes a copy of the template moved to the new centre into DIR, or into the\n"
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
           "          about it, instead of the centre of the box\n"
           "center    prints the centre of the template's positions\n"
           "preview   draws the template's positions, with their box and centre, as an SVG picture in the\n"
           "          new FILE.svg; with a new centre or --rotate it draws the copy that generate would\n"
           "          write as well (without a new centre the copy turns in place); --map draws the\n"
           "          PNG or JPEG PICTURE of the terrain's map beneath, covering 0 to METRES on both axes\n"
           "points    prints a line of points from the origin along a bearing (degrees clockwise from\n"
           "          north), or writes them to FILE\n"
           "generate, center and preview say on stderr how many positions move and which lines stay\n"
           "as they are; with --details, generate and center add one line for everything that stays,\n"
           "\"line N: WHAT: REASON\". With --move-look-alikes, every array that looks like a position\n"
           "(the warning's lines) moves as well. An error is followed by a line that says why.\n"
           "Every number must be exactly one number as the window's fields take it (\"1d2\" is 100);\n"
           "\"12abc\", \"6o00\" or an empty value is refused.\n"
           "Exit status: 0 done, 1 refused or failed, 2 usage error.\n";
}

} // namespace kestrovan
