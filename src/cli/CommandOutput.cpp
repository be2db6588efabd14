/*
 * Printing shared by the commands: every line ends in a bare LF and goes to a stream the caller
 * passes in. The functions for unreadable files have their text built elsewhere and hand it to
 * PrintReport or PrintError, which only print. Finish belongs after a run's last output, since its
 * result is the exit status.
 */
#include "cli/CommandOutput.h"

#include "report/Reasons.h"
#include "template/TemplateReport.h"
#include "text/FileReason.h"
#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

constexpr const char* kCannotWriteOutput = "Error: cannot write to standard output.";

} // namespace

int Finish(std::ostream& out, std::ostream& err)
{
    // Buffered text may fail only once it reaches the device, so the stream is tested after the
    // flush, not before.
    out.flush();
    if (!out) {
        err << kCannotWriteOutput << '\n';
        return kExitRefused;
    }
    return kExitDone;
}

void PrintCannotRead(const ParsedTemplate& parsed, const std::string& path, std::ostream& err)
{
    PrintReport(TemplateReadFailure(parsed, path), err);
}

void PrintError(const std::string& error, const std::string& reason, std::ostream& err)
{
    err << error << '\n';
    // An empty reason adds no blank line.
    if (!reason.empty()) {
        err << reason << '\n';
    }
}

void PrintReport(const std::vector<std::string>& lines, std::ostream& err)
{
    for (const std::string& line : lines) {
        err << line << '\n';
    }
}

void PrintReport(const ReportLines& lines, std::ostream& err)
{
    for (const ReportLine& line : lines) {
        err << line.text << '\n';
    }
}

void PrintByKind(const ReportLines& lines, std::ostream& out, std::ostream& err)
{
    // The kind is looked at line by line, so a mixed report is split while each stream keeps the
    // report's order.
    for (const ReportLine& line : lines) {
        (line.kind == ReportLine::Kind::Info ? out : err) << line.text << '\n';
    }
}

TemplateReadOptions ReadOptions(bool moveLookAlikes)
{
    TemplateReadOptions options;
    options.lookAlikes.move = moveLookAlikes;
    return options;
}

// --output-dir says where the copy goes, not that the configuration does not count. A missing file sets nothing
// and is passed over.
bool RefusedAsUnreadable(const ConfigStore& config, std::ostream& err)
{
    if (config.UnreadablePath().empty()) {
        return false;
    }
    PrintError(status::kConfigReadFail, ReadFailureReason(config.UnreadablePath()), err);
    return true;
}

} // namespace kestrovan
