#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "template/BaseCopy.h"
#include "template/MapPoint.h"
#include "template/ParsedTemplate.h"
#include "text/FileSystem.h"

namespace kestrovan {

/** One copy of a template as both front ends make it: one copy at the request's centre, or one file with a copy at
 *  every point. Run writes it and says what it did in the same lines for the window and the CLI. */
struct CopyJob
{
    BaseCopyRequest request;
    // Copies at these points (script coordinates) in one file instead of one copy at the request's centre.
    std::optional<std::vector<MapPoint>> points;
    // The centre as typed, which the reason of a centre out of range names.
    std::string typedX;
    std::string typedY;

    // Writes the copy of the parsed template under the next free number (see WriteBaseCopy). The result's outcome
    // holds every line to report, in order: the turned copy's warning, the status line ("File created: PATH" or
    // the error) and its reason, and "Copies: N" after copies at points.
    BaseCopyResult Run(const ParsedTemplate& parsed, std::int32_t& outputFileNumber,
                       const FileSystem& files = FileSystem::Real()) const;
};

} // namespace kestrovan
