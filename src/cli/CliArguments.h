#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "template/CopyStyle.h"
#include "template/MapPoint.h"
#include "template/YRule.h"

namespace kestrovan {

/** What one command line asks kestrovan-cli to do, with every number already read. */
struct CliArguments
{
    enum class Command
    {
        Help,
        Version,
        Generate,
        Center,
        Points,
        Preview
    };

    Command command = Command::Help;
    std::string templatePath; // generate, center, preview
    float westToEast = 0.0f;  // generate
    double typedY = 0.0;      // generate: the value of --north-to-south or --south-to-north
    // generate: South-to-North for --south-to-north, the origin of --north-to-south-origin, or none for the
    // configured one
    std::optional<YRule> yRule;
    double rotation = 0.0;                   // generate, preview: degrees clockwise, as typed
    std::string outputDirectory;             // generate; empty means the configured one
    float originX = 0.0f;                    // points
    float originY = 0.0f;                    // points
    float distance = 0.0f;                   // points
    float angle = 0.0f;                      // points
    std::int32_t count = 0;                  // points
    std::string outputFile;                  // points (empty means stdout), preview
    bool centreGiven = false;                // preview: the new centre's options were given
    bool rotationGiven = false;              // preview: --rotate was given
    bool details = false;                    // generate, center: one line for everything that stays
    bool moveLookAlikes = false;             // generate, center, preview: arrays that look like positions move
    HeightMode heights = HeightMode::Ground; // generate
    bool uniqueNames = false;                // generate
    std::vector<std::string> keptNames;      // generate with uniqueNames: the names given to --keep-names
    std::string atPoints;                    // generate: a points file, one copy at each point; empty: none
    bool turnWithLine = false;               // generate with atPoints: the line's bearing turns every copy
    // generate: the texts of the new centre's options, for the line that says why a copy is refused
    std::string westToEastText;
    std::string typedYText;
    std::optional<MapPoint> anchor; // generate, preview: the template's point that goes to the new centre
    std::string mapPicture;         // preview: the terrain's map drawn beneath, or empty
    double mapSize = 0.0;           // preview: the metres the map picture covers on both axes
};

/** The outcome of reading a command line: the arguments, or the one line that says why it is not usable. */
struct CliParseResult
{
    bool ok = false;
    std::string error; // one line naming the option, ended by LF
    CliArguments arguments;
    std::string helpText; // for Help: the whole usage, or that of one command
};

// Reads the arguments after the program name. Every number option must hold exactly one number by the window's
// field rules, and is refused otherwise.
CliParseResult ParseCliArguments(const std::vector<std::string>& args);

// The usage of every command, each line ended by LF.
std::string CliUsage();

} // namespace kestrovan
