#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "template/BaseMotion.h"
#include "template/CopyStyle.h"
#include "template/MapPoint.h"
#include "template/ParsedTemplate.h"
#include "text/FileSystem.h"
#include "text/Outcome.h"

namespace kestrovan {

/** What one Generate press asks for. */
struct BaseCopyRequest
{
    // Where the copy's centre (or its anchor) goes, in script coordinates; each is rounded to float as positions are.
    MapPoint newCenter;
    float rotation = 0.0f;                   // degrees clockwise; a whole number of turns keeps the copy unturned
    std::string templatePath;                // its file name gives the output name
    std::string outputDirectory;             // ends with a separator, or is empty
    HeightMode heights = HeightMode::Ground; // what is added to the heights of positions above the sea
    bool uniqueNames = false;                // the names the copy shares with the template get the file's number
    std::vector<std::string> keptNames;      // with uniqueNames: names left as they are, in any case
    // The template's point that goes to the new centre and that the copy turns about (script coordinates); none
    // for the centre of the box.
    std::optional<MapPoint> anchor;
};

/** What one Generate press did. */
struct BaseCopyResult
{
    enum class Status
    {
        Created,
        CannotCreate,
        OutOfRange,
        CannotRead // the template could not be read
    };
    Status status = Status::CannotCreate;
    std::string path; // the file written, or the file or folder that could not be made
    // The one status line to report and, when it is known here, why: the template could not be read for a reason
    // worth telling, or the file could not be made (CreateFailureReason, a full disk included).
    Outcome outcome;
    float newCenterX = 0.0f;
    float newCenterY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool rotated = false;   // the copy is turned (and its headings with it)
    std::size_t copies = 0; // the copies the file holds
};

/** Head and number part of an output name, from the template's file name. */
struct OutputName
{
    std::string head;
    std::string numberText; // the last three characters of the base, or empty for a short base
    std::string extension;
};

// The point of a template centred at (centerX, centerY) that the request's copy puts at its new centre and turns
// about: the anchor when there is one, else the centre. The copy takes it in single precision, as positions are.
MapPoint CopyPivot(const BaseCopyRequest& request, float centerX, float centerY);
// How the copy the request asks for moves each position of a template centred at (centerX, centerY): the one
// motion that writing the copy and the preview use.
BaseMotion MotionFor(const BaseCopyRequest& request, float centerX, float centerY);

OutputName SplitOutputName(const std::string& templatePath);
// The number a first press uses: atoi of the number part plus one (1 for a short base).
std::int32_t FirstOutputNumber(const OutputName& name);
std::string OutputFilePath(const std::string& outputDirectory, const OutputName& name, std::int32_t number);

// Writes the shifted copy of the parsed template under the next free number, making the output folder first when
// it is missing. The copy is written aside and appears under its number whole or not at all (see NewFile).
// outputFileNumber is the running number (0 before the first file); it is advanced past every
// existing file and left at the number of the file written. The copy is read from the template's file again; a
// file that is no longer the one parsed is refused as unreadable, with the reason, and nothing is left.
// The file is written through files, which tests may make fail.
BaseCopyResult WriteBaseCopy(const BaseCopyRequest& request, const ParsedTemplate& parsed,
                             std::int32_t& outputFileNumber, const FileSystem& files = FileSystem::Real());
// Writes one file, numbered and named as WriteBaseCopy names it, that holds one copy per point in order: for each,
// exactly the bytes WriteBaseCopy writes for a copy whose new centre is the point (script coordinates); the
// request's own centre is not used, its rotation, heights and names are. Unique names end in the file's number
// and the copy's, counted from 1 ("_008_3"). When any copy would leave the range, nothing is written.
BaseCopyResult WriteBaseCopiesAtPoints(const BaseCopyRequest& request, const std::vector<MapPoint>& points,
                                       const ParsedTemplate& parsed, std::int32_t& outputFileNumber,
                                       const FileSystem& files = FileSystem::Real());

} // namespace kestrovan
