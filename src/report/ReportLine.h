#pragma once

#include <string>
#include <vector>

namespace kestrovan {

/** One line for the status list, with its kind, so that the window can mark warnings and errors. */
struct ReportLine
{
    enum class Kind
    {
        Info,
        Note,
        Warning,
        Error,
        Reason // the line after an error that says what and why
    };
    Kind kind = Kind::Info;
    std::string text;

    bool operator==(const ReportLine& other) const { return kind == other.kind && text == other.text; }
};
using ReportLines = std::vector<ReportLine>;

// The kind a line's text shows: "Error:" and the point line's refusals are errors, "Warning:" warnings, "Note:"
// notes; anything else is plain information.
ReportLine::Kind KindOfLine(const std::string& text);

} // namespace kestrovan
