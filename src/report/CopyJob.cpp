/*
 * Carries a copy job through to its report: the presence of points chooses the writer, whose
 * result then gets either a reason or its extra lines. On success the turn's warning comes first
 * and the number of copies last.
 */
#include "report/CopyJob.h"

#include "report/Reasons.h"
#include "template/TemplateReport.h"
#include "text/StatusTexts.h"

namespace kestrovan {

BaseCopyResult CopyJob::Run(const ParsedTemplate& parsed, std::int32_t& outputFileNumber, const FileSystem& files) const
{
    BaseCopyResult result = points ? WriteBaseCopiesAtPoints(request, *points, parsed, outputFileNumber, files)
                                   : WriteBaseCopy(request, parsed, outputFileNumber, files);
    Outcome& outcome = result.outcome;
    if (!outcome.ok) {
        // With points, the typed centre did not decide the range, so the reason must not name it.
        outcome.SetReason(points && result.status == BaseCopyResult::Status::OutOfRange
                              ? std::string(kPointsOutOfRangeReason)
                              : CopyFailureReason(result, request.templatePath, typedX, typedY));
        return result;
    }
    if (result.rotated) {
        // AppendLines puts the status line after the warning, hence the new list that replaces the
        // old one.
        ReportLines lines = RotationReportLines(parsed.Report());
        AppendLines(lines, outcome.lines);
        outcome.lines = std::move(lines);
    }
    if (points) {
        outcome.lines.push_back({ReportLine::Kind::Info, status::kCopiesPrefix + std::to_string(result.copies)});
    }
    return result;
}

} // namespace kestrovan
