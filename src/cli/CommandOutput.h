#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "config/ConfigStore.h"
#include "template/ParsedTemplate.h"
#include "text/ReportLine.h"

namespace kestrovan {

// Exit statuses of kestrovan-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;
inline constexpr int kExitUsage = 2;

// The end of a run that printed on out: a failed write to stdout (a closed pipe, a full disk) must not pass for
// success.
int Finish(std::ostream& out, std::ostream& err);
// An error, then the line that says what and why, as the window shows them.
void PrintError(const std::string& error, const std::string& reason, std::ostream& err);
// Report lines, one a line; warnings never fail a run.
void PrintReport(const std::vector<std::string>& lines, std::ostream& err);
void PrintReport(const ReportLines& lines, std::ostream& err);
// What a step says of itself: information on out, as the result of the run; warnings, errors and the reasons that
// follow them on err.
void PrintByKind(const ReportLines& lines, std::ostream& out, std::ostream& err);
// The error line of a template that could not be read and, when there is one, the line that says why.
void PrintCannotRead(const ParsedTemplate& parsed, const std::string& path, std::ostream& err);
// How the template is read: which arrays that look like positions move.
TemplateReadOptions ReadOptions(bool moveLookAlikes);
// A configuration file that is there but cannot be read may set what the run uses (the origin of North-to-South
// Y above all), so it is refused as the window refuses it at start-up; true, with the lines said, when it is.
bool RefusedAsUnreadable(const ConfigStore& config, std::ostream& err);

} // namespace kestrovan
