#pragma once

#include <string>
#include <utility>

#include "text/ReportLine.h"

namespace kestrovan {

/** Whether a step did what it was asked, with the lines that say so: its status line (none for a step that says
 *  nothing when it succeeds) and, after a failure, the line that says why. The step's payload, when it has one,
 *  stands beside it. It lives with the text layer so that every layer above can return one. */
struct Outcome
{
    bool ok = false;
    ReportLines lines;

    // Success, said by an information line, or by nothing for empty text.
    static Outcome Done(std::string statusLine = std::string())
    {
        Outcome outcome;
        outcome.ok = true;
        if (!statusLine.empty()) {
            outcome.lines.push_back({ReportLine::Kind::Info, std::move(statusLine)});
        }
        return outcome;
    }
    // Failure: the error line, then the reason when there is one.
    static Outcome Failed(std::string errorLine, std::string reason = std::string())
    {
        Outcome outcome;
        outcome.lines.push_back({ReportLine::Kind::Error, std::move(errorLine)});
        outcome.SetReason(std::move(reason));
        return outcome;
    }

    // The status line's text: the first line that is no warning, note or reason; empty text for none.
    const std::string& StatusLine() const
    {
        static const std::string none;
        for (const ReportLine& line : lines) {
            if (line.kind == ReportLine::Kind::Info || line.kind == ReportLine::Kind::Error) {
                return line.text;
            }
        }
        return none;
    }
    // The reason line's text, or empty text.
    std::string Reason() const
    {
        for (const ReportLine& line : lines) {
            if (line.kind == ReportLine::Kind::Reason) {
                return line.text;
            }
        }
        return std::string();
    }
    // Puts the reason after the error, in place of one there; empty text takes it away.
    void SetReason(std::string reason)
    {
        for (auto line = lines.begin(); line != lines.end(); ++line) {
            if (line->kind == ReportLine::Kind::Reason) {
                lines.erase(line);
                break;
            }
        }
        if (!reason.empty()) {
            lines.push_back({ReportLine::Kind::Reason, std::move(reason)});
        }
    }
};

} // namespace kestrovan
