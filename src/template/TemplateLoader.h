#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "template/TemplateLine.h"
#include "template/TemplateReport.h"

namespace kestrovan {

/** The X/Y bounding box of the positions seen so far. */
struct TemplateBox
{
    bool any = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minY = 0.0f;
    float maxY = 0.0f;

    // Takes in every position of the line.
    void Add(const LineScan& scan);
    // The middle of the box, or (0, 0) when no position was seen.
    void Center(float& centerX, float& centerY) const;
};

/** A template in memory: its records in file order and the centre of the X/Y box of its positions. */
struct LoadedTemplate
{
    std::vector<TemplateLine> lines;
    float centerX = 0.0f;
    float centerY = 0.0f;
    bool readable = false; // the file opened and was not empty
    TemplateReport report;
};

/** What one pass over a template file finds, without keeping its records. */
struct TemplateSummary
{
    bool readable = false;
    std::size_t records = 0;
    TemplateBox box;
    float centerX = 0.0f;
    float centerY = 0.0f;
    TemplateReport report;
};

// Parses every meaningful line of the file in order, the last one included when it has no line end, and hands
// each record to visit. A UTF-8 byte order mark at the start is not part of the first line. Returns whether
// the file opened and was not empty.
bool ForEachTemplateRecord(const std::string& path, const std::function<void(const TemplateLine&)>& visit);
// Reads every meaningful line of the file into records.
LoadedTemplate LoadTemplateFile(const std::string& path);
// One pass for the centre and the box, holding one record at a time.
TemplateSummary ScanTemplateFile(const std::string& path);

} // namespace kestrovan
