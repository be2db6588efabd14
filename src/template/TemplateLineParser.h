#pragma once

#include <cstddef>
#include <string_view>

#include "template/LineScan.h"
#include "template/TemplateLine.h"

namespace kestrovan {

// Finds every command of the command table in one line (without its line end) and what a copy rewrites for
// it: the positions to move and the headings to turn. Text from a "//" outside quoted strings is a comment and is not
// looked at. Allocates nothing once out's buffer has grown to the line's number of spans.
void ScanTemplateLine(std::string_view line, LineScan& out);

// The same result as ScanTemplateLine, found faster for the shapes scripts mostly use: plain decimals, and
// position arrays whose other elements are plain. Any other line is read by ScanTemplateLine itself.
void ScanTemplateLineFast(std::string_view line, LineScan& out);

// Fills the record from one template line and its line number. Every field is set, so a record may be reused.
void ParseTemplateLine(TemplateLine& record, std::string_view line, std::size_t lineNumber);

} // namespace kestrovan
