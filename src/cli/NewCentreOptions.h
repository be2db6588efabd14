#pragma once

#include <optional>
#include <string>

#include "template/MapPoint.h"
#include "template/YRule.h"

namespace CLI {
class App;
} // namespace CLI

namespace kestrovan {

/** The template and where its copy goes, as generate and preview take them: the new centre (X and the typed Y in
 * one of two conventions), the rotation and the anchor. */
class NewCentreOptions
{
public:
    // Adds TEMPLATE and the options; none is required but the template.
    void Declare(CLI::App& command);
    // Whether the command line gave the typed Y, in either convention.
    bool YGiven(const CLI::App& command) const;
    // The new centre is given whole or not at all: the line that says what is missing, or empty text.
    std::string CheckWhole(const CLI::App& command) const;
    // Reads the values the run takes, once every check has passed.
    void Read(const CLI::App& command);

    std::string templatePath;
    float westToEast = 0.0f;
    double typedY = 0.0; // the value of --north-to-south or --south-to-north
    // South-to-North for --south-to-north, the origin of --north-to-south-origin, or none for the configured one
    std::optional<YRule> yRule;
    double rotation = 0.0;      // degrees clockwise, as typed
    bool centreGiven = false;   // the new centre's options were given
    bool rotationGiven = false; // --rotate was given
    // The texts of the new centre's options, for the line that says why a copy is refused
    std::string westToEastText;
    std::string typedYText;
    std::optional<MapPoint> anchor; // the template's point that goes to the new centre

private:
    std::string m_westToEast;
    std::string m_northToSouth;
    std::string m_southToNorth;
    std::string m_origin;
    std::string m_rotate;
    std::string m_anchor;
};

} // namespace kestrovan
