#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "template/BaseMotion.h"
#include "template/NorthToSouthOrigin.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateLine.h"
#include "template/TemplateLoader.h"

namespace kestrovan {

/** What one Generate press asks for. */
struct BaseCopyRequest
{
    const std::vector<TemplateLine>* lines = nullptr;
    float centerX = 0.0f;
    float centerY = 0.0f;
    float typedX = 0.0f;            // West-to-East, used as it is
    double typedNorthToSouth = 0.0; // the typed Y, which northToSouthOrigin turns into the script Y
    float rotation = 0.0f;          // degrees clockwise; a whole number of turns keeps the copy unturned
    std::string templatePath;       // its file name gives the output name
    std::string outputDirectory;    // ends with a separator, or is empty

    NorthToSouthOrigin northToSouthOrigin;
};

/** What one Generate press did. */
struct BaseCopyResult
{
    enum class Status
    {
        Created,
        CannotCreate,
        OutOfRange,
        CannotRead // only when the template is read from its file, which may vanish between the two passes
    };
    Status status = Status::CannotCreate;
    std::string path;       // the file written, or the file or folder that could not be made
    std::string statusLine; // the one line to report
    float newCenterX = 0.0f;
    float newCenterY = 0.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool rotated = false; // the copy is turned (and its headings with it)
};

/** Head and number part of an output name, from the template's file name. */
struct OutputName
{
    std::string head;
    std::string numberText; // the last three characters of the base, or empty for a short base
    std::string extension;
};

// How the copy the request asks for moves each position: the one motion that writing the copy and the preview use.
BaseMotion MotionFor(const BaseCopyRequest& request);

OutputName SplitOutputName(const std::string& templatePath);
// The number a first press uses: atoi of the number part plus one (1 for a short base).
std::int32_t FirstOutputNumber(const OutputName& name);
std::string OutputFilePath(const std::string& outputDirectory, const OutputName& name, std::int32_t number);

// Writes the shifted copy under the next free number, making the output folder first when it is missing.
// outputFileNumber is the running number (0 before the first file); it is advanced past every existing file and left at
// the number of the file written.
BaseCopyResult WriteBaseCopy(const BaseCopyRequest& request, std::int32_t& outputFileNumber);
// The spans a copy for this request rewrites.
ParsedTemplate::Keep NeededSpans(const BaseCopyRequest& request);
// The same copy from the template read and parsed once; its centre is used, not request.centerX and centerY.
// One parsed without the spans the copy needs (see NeededSpans) is read again.
BaseCopyResult WriteBaseCopy(const BaseCopyRequest& request, const ParsedTemplate& parsed,
                             std::int32_t& outputFileNumber);
// The same copy, read from the template file at request.templatePath instead of from records, through
// ParsedTemplate. request.lines, centerX and centerY are not used.
BaseCopyResult WriteBaseCopyOfFile(const BaseCopyRequest& request, std::int32_t& outputFileNumber);
// The same read line by line twice, once for the centre and once while writing, with the first pass already
// made: summary is ScanTemplateFile of the template.
BaseCopyResult WriteBaseCopyOfFile(const BaseCopyRequest& request, const TemplateSummary& summary,
                                   std::int32_t& outputFileNumber);

} // namespace kestrovan
