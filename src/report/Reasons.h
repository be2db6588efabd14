#pragma once

#include <string>

#include "config/ConfigStore.h"
#include "config/ProgramLayout.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "text/ReportLine.h"

namespace kestrovan {

// Which file gives the key its value: the user's program configuration when it sets the key, else the defaults.
std::string FileOfKey(const ConfigStore& config, const std::string& defaultsPath, const char* key);
// Each error is followed by one reason line that says what and why, naming the path or key; these give them, for
// the window and the CLI alike.
// The error and reason of a template that could not be read.
ReportLines TemplateReadFailure(const ParsedTemplate& parsed, const std::string& path);
// Why a copy was not written, for the typed centre's texts; empty for a written one.
std::string CopyFailureReason(const BaseCopyResult& result, const std::string& templatePath, const std::string& xText,
                              const std::string& yText);
// The anchor's lines: "Anchor: X , Y, line N." and the way back.
inline constexpr const char* kAnchorPrefix = "Anchor: ";
inline constexpr const char* kAnchorIsBoxCentre = "Anchor: the centre of the box.";
// Why copies at points were refused as out of range.
inline constexpr const char* kPointsOutOfRangeReason =
    "a copy at one of the points would put positions beyond what a script position can hold";
// Why the configuration's [NORTH_TO_SOUTH_ORIGIN] is refused, naming the file that gives it.
std::string OriginFailureReason(const ConfigStore& config, const std::string& defaultsPath);

} // namespace kestrovan
