#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "template/LineScan.h"

namespace kestrovan {

/** Line numbers for a warning: each line once, in order; after ten it only knows that there are more. */
class LineList
{
public:
    // Lines come in file order; a line that is already the last one is not added again.
    void Add(std::size_t lineNumber);
    // "L1, L2, L3", or the first ten followed by ", and more".
    std::string Text() const;

private:
    static constexpr std::size_t kShown = 10;
    std::size_t m_lines[kShown + 1] = {};
    std::size_t m_count = 0; // at most kShown + 1
};

/** What the user is told about a template: how many positions move, and where commands are left alone. */
struct TemplateReport
{
    std::uint64_t positions = 0;        // positions that move
    std::uint64_t unmovedPositions = 0; // position commands that do not
    LineList unmovedLines;
    std::uint64_t stuck = 0; // with a turn: position commands that do not move and heading commands that do not turn
    LineList stuckLines;

    void Add(const LineScan& scan, std::size_t lineNumber);
};

// What loading a template reports: "Positions: N, center: X , Y", then a warning when nothing moves and one
// that names the lines with positions that will not move.
std::vector<std::string> LoadReportLines(const TemplateReport& report, float centerX, float centerY);
// What a turned copy reports besides the file: a warning naming the lines with positions or headings that will
// not move, or nothing.
std::vector<std::string> RotationReportLines(const TemplateReport& report);

} // namespace kestrovan
