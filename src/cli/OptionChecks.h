#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "template/MapPoint.h"

namespace kestrovan {

// The checks the commands' options carry. Each refusal is the reason after the option's name, which CLI11 puts
// before it ("--rotate: not a number: "abc"").

// A value that is exactly one number, as the window's fields take it.
CLI::Validator NumberCheck();
// A number that can be a turn: finite and at most kLargestAngle either way.
CLI::Validator AngleCheck();
// A whole number of points.
CLI::Validator CountCheck();
// A number that single precision holds, as the configuration's origin must be.
CLI::Validator OriginCheck();
// "X,Y": two plain numbers, as script coordinates are written.
CLI::Validator AnchorCheck();
// A size in metres above 0.
CLI::Validator MapSizeCheck();
// One of the height modes by name.
CLI::Validator HeightModeCheck();
// Any value but an empty one; what names what is missing ("needs a directory").
CLI::Validator NotEmpty(const char* what);

// Reads "X,Y" as AnchorCheck takes it; false when it is not two numbers.
bool ReadAnchor(const std::string& value, MapPoint& anchor);
// The number of a value that a check has taken.
double ReadCheckedNumber(const std::string& text);

} // namespace kestrovan
