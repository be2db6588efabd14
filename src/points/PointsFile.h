#pragma once

#include <string>
#include <vector>

#include "text/FileSystem.h"

namespace kestrovan {

// The points file's path: the output directory followed directly by the configured name.
std::string PointsFilePath(const std::string& outputDirectory, const std::string& pointsFileName);

/** Result of writing the points file, with the one status line to report. */
struct PointsFileResult
{
    bool written = false;
    std::string statusLine;
};

// Replaces the file with the lines, CR LF after each, making its folder first when it is missing. An empty or
// directory-only path fails.
PointsFileResult WritePointsFile(const std::string& path, const std::vector<std::string>& lines,
                                 const FileSystem& files = FileSystem::Real());

} // namespace kestrovan
