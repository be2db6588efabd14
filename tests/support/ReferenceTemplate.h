// The line-by-line reading of a template, kept for tests as an independent reading of what the shipped pipeline
// reads and writes.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ReferenceTemplateLine.h"
#include "template/BaseCopy.h"
#include "template/BaseMotion.h"
#include "template/MapBounds.h"
#include "template/TemplateReport.h"

namespace kestrovan::reference {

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
    MapBounds box;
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

// Fills the record from one template line and its line number. Every field is set, so a record may be reused.
void ParseTemplateLine(TemplateLine& record, std::string_view line, std::size_t lineNumber);
// Appends the record's line with every position moved (and, with a turn, every heading turned); an empty line
// gives " ".
void AppendMovedLine(std::string& out, const TemplateLine& record, const BaseMotion& motion);
// The copy's body from the records: every line moved and ended by CR LF, and one more CR LF after "};".
std::string CopyBodyOf(const std::vector<TemplateLine>& lines, const BaseMotion& motion);
// The whole copy a request writes of the loaded template, its header lines included.
std::string CopyTextOf(const LoadedTemplate& loaded, const BaseCopyRequest& request);

} // namespace kestrovan::reference
