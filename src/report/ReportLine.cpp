/*
 * Works out a line's kind from its text alone: the prefixes are tried first, then the refusals
 * that have none, and what matches nothing is Info.
 */
#include "report/ReportLine.h"

#include "text/StatusTexts.h"

namespace kestrovan {

namespace {

bool StartsWith(const std::string& text, const char* prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

ReportLine::Kind KindOfLine(const std::string& text)
{
    if (StartsWith(text, "Error:")) {
        return ReportLine::Kind::Error;
    }
    if (StartsWith(text, "Warning:")) {
        return ReportLine::Kind::Warning;
    }
    if (StartsWith(text, "Note:")) {
        return ReportLine::Kind::Note;
    }
    // The point line's refusals carry no "Error:" of their own.
    for (const char* refusal :
         {status::kNegativeDistance, status::kDistanceTooSmall, status::kAngleTooLarge, status::kTooFewPoints,
          status::kTooManyPoints, status::kCoordinatesOutOfRange, status::kConfigLoadFailure}) {
        // The whole line must match; a refusal with more text after it counts as Info.
        if (text == refusal) {
            return ReportLine::Kind::Error;
        }
    }
    return ReportLine::Kind::Info;
}

} // namespace kestrovan
