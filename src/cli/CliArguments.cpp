#include "cli/CliArguments.h"

#include <map>

#include "text/NumberText.h"

namespace kestrovan {

namespace {

// The window reads this many characters of a number field and of the point count field.
constexpr std::size_t kNumberFieldChars = 39;
constexpr std::size_t kCountFieldChars = 19;

CliParseResult Fail(std::string error)
{
    CliParseResult result;
    result.error = std::move(error);
    return result;
}

bool IsOption(const std::string& arg)
{
    return arg.size() >= 2 && arg.compare(0, 2, "--") == 0;
}

// Options of one command with their values, and its positional arguments.
struct Collected
{
    std::map<std::string, std::string> options;
    std::vector<std::string> positionals;
    bool help = false;
    bool details = false;      // --details, a flag without a value
    bool uniqueNames = false;  // --unique-names, the same
    bool turnWithLine = false; // --turn-with-line, the same
};

bool Collect(const std::vector<std::string>& args, const std::vector<std::string>& known, Collected& out,
             std::string& error)
{
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            out.help = true;
            continue;
        }
        if (arg == "--details" && (args[0] == "generate" || args[0] == "center")) {
            out.details = true;
            continue;
        }
        if (arg == "--unique-names" && args[0] == "generate") {
            out.uniqueNames = true;
            continue;
        }
        if (arg == "--turn-with-line" && args[0] == "generate") {
            out.turnWithLine = true;
            continue;
        }
        if (!IsOption(arg)) {
            out.positionals.push_back(arg);
            continue;
        }
        bool isKnown = false;
        for (const auto& name : known) {
            isKnown = isKnown || name == arg;
        }
        if (!isKnown) {
            error = "unknown option " + arg + " for " + args[0];
            return false;
        }
        if (out.options.count(arg) != 0) {
            error = "option " + arg + " given twice";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "option " + arg + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like, so "-45" is a number.
        out.options[arg] = args[++i];
    }
    return true;
}

bool Require(const Collected& collected, const std::string& name, std::string& value, std::string& error)
{
    const auto it = collected.options.find(name);
    if (it == collected.options.end()) {
        error = "missing option " + name;
        return false;
    }
    value = it->second;
    return true;
}

bool ReadNumberOption(const Collected& collected, const std::string& name, double& value, std::string& error)
{
    std::string text;
    if (!Require(collected, name, text, error)) {
        return false;
    }
    const std::string field = text.substr(0, kNumberFieldChars);
    if (!ScanDecimal(field).found) {
        error = "option " + name + " needs a number, not \"" + text + "\"";
        return false;
    }
    value = ReadDecimal(field);
    return true;
}

bool ReadNumberOption(const Collected& collected, const std::string& name, float& value, std::string& error)
{
    double read = 0.0;
    if (!ReadNumberOption(collected, name, read, error)) {
        return false;
    }
    value = static_cast<float>(read);
    return true;
}

bool Has(const Collected& collected, const std::string& name)
{
    return collected.options.count(name) != 0;
}

// The typed Y and how it becomes the script's Y: --north-to-south, with the configured origin or the one of
// --north-to-south-origin, or --south-to-north.
bool ReadTypedY(const Collected& collected, CliArguments& parsed, std::string& error)
{
    const bool southToNorth = Has(collected, "--south-to-north");
    if (southToNorth && Has(collected, "--north-to-south")) {
        error = "options --north-to-south and --south-to-north exclude each other";
        return false;
    }
    if (southToNorth && Has(collected, "--north-to-south-origin")) {
        error = "option --north-to-south-origin goes with --north-to-south";
        return false;
    }
    if (southToNorth) {
        parsed.northToSouthOrigin = NorthToSouthOrigin();
        parsed.northToSouthOrigin->countsFromNorth = false;
        return ReadNumberOption(collected, "--south-to-north", parsed.typedY, error);
    }
    if (!Has(collected, "--north-to-south")) {
        error = "missing option --north-to-south or --south-to-north";
        return false;
    }
    const auto origin = collected.options.find("--north-to-south-origin");
    if (origin != collected.options.end()) {
        // Read as the configuration's value is read, except that empty text is no origin here.
        parsed.northToSouthOrigin =
            origin->second.empty() ? std::nullopt : NorthToSouthOrigin::FromValue(origin->second);
        if (!parsed.northToSouthOrigin) {
            error = "option --north-to-south-origin needs a number, not \"" + origin->second + "\"";
            return false;
        }
    }
    return ReadNumberOption(collected, "--north-to-south", parsed.typedY, error);
}

bool ReadCountOption(const Collected& collected, const std::string& name, std::int32_t& value, std::string& error)
{
    std::string text;
    if (!Require(collected, name, text, error)) {
        return false;
    }
    const std::string field = text.substr(0, kCountFieldChars);
    if (!HoldsInteger(field)) {
        error = "option " + name + " needs a whole number, not \"" + text + "\"";
        return false;
    }
    value = ReadInteger(field);
    return true;
}

bool OnePositional(const Collected& collected, const std::string& what, std::string& value, std::string& error)
{
    if (collected.positionals.empty()) {
        error = "missing " + what;
        return false;
    }
    if (collected.positionals.size() > 1) {
        error = "unexpected argument " + collected.positionals[1];
        return false;
    }
    value = collected.positionals[0];
    return true;
}

CliParseResult HelpResult()
{
    CliParseResult result;
    result.ok = true;
    result.arguments.command = CliArguments::Command::Help;
    return result;
}

CliParseResult ParseGenerate(const std::vector<std::string>& args)
{
    Collected collected;
    std::string error;
    if (!Collect(args,
                 {"--west-to-east", "--north-to-south", "--south-to-north", "--north-to-south-origin", "--rotate",
                  "--output-dir", "--heights", "--at-points"},
                 collected, error)) {
        return Fail(error);
    }
    if (collected.help) {
        return HelpResult();
    }
    CliParseResult result;
    auto& parsed = result.arguments;
    parsed.command = CliArguments::Command::Generate;
    parsed.details = collected.details;
    parsed.uniqueNames = collected.uniqueNames;
    const auto heights = collected.options.find("--heights");
    if (heights != collected.options.end() && !ReadHeightMode(heights->second, parsed.heights)) {
        return Fail("option --heights needs ground, shape or absolute, not \"" + heights->second + "\"");
    }
    const auto atPoints = collected.options.find("--at-points");
    if (atPoints != collected.options.end()) {
        // The points give the centres: no centre may be typed besides.
        for (const char* centre :
             {"--west-to-east", "--north-to-south", "--south-to-north", "--north-to-south-origin"}) {
            if (Has(collected, centre)) {
                return Fail(std::string("option ") + centre + " cannot go with --at-points");
            }
        }
        if (atPoints->second.empty()) {
            return Fail("option --at-points needs a points file");
        }
        parsed.atPoints = atPoints->second;
    } else if (collected.turnWithLine) {
        return Fail("option --turn-with-line goes with --at-points");
    }
    parsed.turnWithLine = collected.turnWithLine;
    if (!OnePositional(collected, "TEMPLATE", parsed.templatePath, error) ||
        (parsed.atPoints.empty() && (!ReadNumberOption(collected, "--west-to-east", parsed.westToEast, error) ||
                                     !ReadTypedY(collected, parsed, error))) ||
        (Has(collected, "--rotate") && !ReadNumberOption(collected, "--rotate", parsed.rotation, error))) {
        return Fail(error);
    }
    const auto dir = collected.options.find("--output-dir");
    if (dir != collected.options.end()) {
        std::string directory = dir->second;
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
            return Fail("option --output-dir needs a directory");
        }
        parsed.outputDirectory = directory;
    }
    result.ok = true;
    return result;
}

CliParseResult ParseCenter(const std::vector<std::string>& args)
{
    Collected collected;
    std::string error;
    if (!Collect(args, {}, collected, error)) {
        return Fail(error);
    }
    if (collected.help) {
        return HelpResult();
    }
    CliParseResult result;
    result.arguments.command = CliArguments::Command::Center;
    result.arguments.details = collected.details;
    if (!OnePositional(collected, "TEMPLATE", result.arguments.templatePath, error)) {
        return Fail(error);
    }
    result.ok = true;
    return result;
}

CliParseResult ParsePoints(const std::vector<std::string>& args)
{
    Collected collected;
    std::string error;
    if (!Collect(args, {"--origin-x", "--origin-y", "--distance", "--angle", "--count", "--output"}, collected,
                 error)) {
        return Fail(error);
    }
    if (collected.help) {
        return HelpResult();
    }
    if (!collected.positionals.empty()) {
        return Fail("unexpected argument " + collected.positionals[0]);
    }
    CliParseResult result;
    auto& parsed = result.arguments;
    parsed.command = CliArguments::Command::Points;
    if (!ReadNumberOption(collected, "--origin-x", parsed.originX, error) ||
        !ReadNumberOption(collected, "--origin-y", parsed.originY, error) ||
        !ReadNumberOption(collected, "--distance", parsed.distance, error) ||
        !ReadNumberOption(collected, "--angle", parsed.angle, error) ||
        !ReadCountOption(collected, "--count", parsed.count, error)) {
        return Fail(error);
    }
    const auto file = collected.options.find("--output");
    if (file != collected.options.end()) {
        if (file->second.empty()) {
            return Fail("option --output needs a file name");
        }
        parsed.outputFile = file->second;
    }
    result.ok = true;
    return result;
}

CliParseResult ParsePreview(const std::vector<std::string>& args)
{
    Collected collected;
    std::string error;
    if (!Collect(args,
                 {"--west-to-east", "--north-to-south", "--south-to-north", "--north-to-south-origin", "--rotate",
                  "--output"},
                 collected, error)) {
        return Fail(error);
    }
    if (collected.help) {
        return HelpResult();
    }
    CliParseResult result;
    auto& parsed = result.arguments;
    parsed.command = CliArguments::Command::Preview;
    if (!OnePositional(collected, "TEMPLATE", parsed.templatePath, error)) {
        return Fail(error);
    }
    // The new centre is given whole or not at all; without it a copy stands at the template's own centre.
    const bool anyY = Has(collected, "--north-to-south") || Has(collected, "--south-to-north") ||
                      Has(collected, "--north-to-south-origin");
    parsed.centreGiven = Has(collected, "--west-to-east") || anyY;
    if (parsed.centreGiven && (!ReadNumberOption(collected, "--west-to-east", parsed.westToEast, error) ||
                               !ReadTypedY(collected, parsed, error))) {
        return Fail(error);
    }
    parsed.rotationGiven = Has(collected, "--rotate");
    if (parsed.rotationGiven && !ReadNumberOption(collected, "--rotate", parsed.rotation, error)) {
        return Fail(error);
    }
    if (!Require(collected, "--output", parsed.outputFile, error)) {
        return Fail(error);
    }
    if (parsed.outputFile.empty()) {
        return Fail("option --output needs a file name");
    }
    result.ok = true;
    return result;
}

} // namespace

CliParseResult ParseCliArguments(const std::vector<std::string>& args)
{
    if (args.empty()) {
        return Fail("missing command");
    }
    const std::string& command = args[0];
    if (command == "--help") {
        return args.size() == 1 ? HelpResult() : Fail("unexpected argument " + args[1]);
    }
    if (command == "--version") {
        if (args.size() != 1) {
            return Fail("unexpected argument " + args[1]);
        }
        CliParseResult result;
        result.ok = true;
        result.arguments.command = CliArguments::Command::Version;
        return result;
    }
    if (command == "generate") {
        return ParseGenerate(args);
    }
    if (command == "center") {
        return ParseCenter(args);
    }
    if (command == "points") {
        return ParsePoints(args);
    }
    if (command == "preview") {
        return ParsePreview(args);
    }
    return Fail(IsOption(command) ? "unknown option " + command : "unknown command " + command);
}

std::string CliUsage()
{
    return "Usage:\n"
           "  kestrovan-cli generate TEMPLATE --west-to-east X --north-to-south Y [--north-to-south-origin V] "
           "[--rotate DEG] [--output-dir DIR] [--details]\n"
           "  kestrovan-cli generate TEMPLATE --west-to-east X --south-to-north Y [--rotate DEG] [--output-dir DIR]\n"
           "                         [--details]\n"
           "        generate also takes [--heights ground|shape|absolute] [--unique-names]\n"
           "  kestrovan-cli generate TEMPLATE --at-points FILE [--rotate DEG] [--turn-with-line] [--heights MODE]\n"
           "                         [--unique-names] [--output-dir DIR] [--details]\n"
           "  kestrovan-cli center TEMPLATE [--details]\n"
           "  kestrovan-cli points --origin-x X --origin-y Y --distance D --angle A --count N [--output FILE]\n"
           "  kestrovan-cli preview TEMPLATE [--west-to-east X (--north-to-south Y [--north-to-south-origin V] |\n"
           "                        --south-to-north Y)] [--rotate DEG] --output FILE.svg\n"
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
           "          global variable the copy shares with the template in the file's number (_008).\n"
           "          --at-points writes one file with a copy at every point of FILE (lines \"X , Y\" as\n"
           "          points --output writes them); --turn-with-line turns each by the bearing from the\n"
           "          first point to the last\n"
           "center    prints the centre of the template's positions\n"
           "preview   draws the template's positions, with their box and centre, as an SVG picture in the\n"
           "          new FILE.svg; with a new centre or --rotate it draws the copy that generate would\n"
           "          write as well (without a new centre the copy turns in place)\n"
           "points    prints a line of points from the origin along a bearing (degrees clockwise from\n"
           "          north), or writes them to FILE\n"
           "generate, center and preview say on stderr how many positions move and which lines stay\n"
           "as they are; with --details, generate and center add one line for everything that stays,\n"
           "\"line N: WHAT: REASON\".\n"
           "Numbers are read like the window's fields (\"1d2\" is 100, \"12abc\" is 12), but text that\n"
           "holds no number is refused instead of read as 0.\n"
           "Exit status: 0 done, 1 refused or failed, 2 usage error.\n";
}

} // namespace kestrovan
