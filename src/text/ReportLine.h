#pragma once

#include <string>
#include <vector>

namespace kestrovan {

/** One line for the status list, with its kind, so that the window can mark warnings and errors. The kind is set
 *  where the line is made, never read back out of its text. */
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

// Appends the lines after those there.
inline void AppendLines(ReportLines& lines, const ReportLines& more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

} // namespace kestrovan
