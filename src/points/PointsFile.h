#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template/MapPoint.h"
#include "text/FileSystem.h"
#include "text/Outcome.h"
#include "text/TextLines.h"

namespace kestrovan {

// The points file's path: the output directory followed directly by the configured name.
std::string PointsFilePath(const std::string& outputDirectory, const std::string& pointsFileName);

// Replaces the file with the lines, CR LF after each, making its folder first when it is missing. An empty or
// directory-only path fails. The outcome's status line is "File created: PATH" or the error, with why.
Outcome WritePointsFile(const std::string& path, const TextLines& lines, const FileSystem& files = FileSystem::Real());

// The point a listed line holds, "X , Y" (blanks around each number are free), or false for any other text.
bool ReadPointLine(std::string_view line, MapPoint& point);

/** The points of a points file, or the one line that says why it cannot be used. */
struct PointsFileReading
{
    // Says nothing when the file is read; else "Error: not a point on line N of PATH.", "Error: no points in
    // PATH." or that it cannot be read, with why.
    Outcome outcome;
    std::vector<MapPoint> points;
};

// Reads a points file as Dump to File writes it: lines "X , Y", each ended by CR LF, LF or a lone CR; blank lines
// are passed over.
PointsFileReading ReadPointsFile(const std::string& path);

} // namespace kestrovan
