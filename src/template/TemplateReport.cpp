#include "template/TemplateReport.h"

#include "template/CoordinateText.h"
#include "text/StatusTexts.h"

namespace kestrovan {

void LineList::Add(std::size_t lineNumber)
{
    if (m_count > 0 && m_lines[m_count - 1] == lineNumber) {
        return;
    }
    if (m_count <= kShown) {
        m_lines[m_count++] = lineNumber;
    }
}

std::string LineList::Text() const
{
    std::string text;
    for (std::size_t i = 0; i < m_count && i < kShown; ++i) {
        if (i > 0) {
            text += ", ";
        }
        text += std::to_string(m_lines[i]);
    }
    if (m_count > kShown) {
        text += ", and more";
    }
    return text;
}

void TemplateReport::Add(const LineScan& scan, std::size_t lineNumber)
{
    positions += scan.PositionCount();
    if (scan.unmovedPositions > 0) {
        unmovedPositions += scan.unmovedPositions;
        unmovedLines.Add(lineNumber);
    }
    if (scan.unmovedPositions + scan.unturnedHeadings > 0) {
        stuck += scan.unmovedPositions + scan.unturnedHeadings;
        stuckLines.Add(lineNumber);
    }
}

std::vector<std::string> LoadReportLines(const TemplateReport& report, float centerX, float centerY)
{
    std::vector<std::string> lines;
    lines.push_back(status::kPositionsPrefix + std::to_string(report.positions) + status::kCenterPart +
                    FormatCoordinatePair(centerX, centerY));
    if (report.positions == 0) {
        lines.emplace_back(status::kNoPositionFound);
    }
    if (report.unmovedPositions > 0) {
        lines.push_back(status::kWarningPrefix + std::to_string(report.unmovedPositions) +
                        status::kPositionsWillNotMove + report.unmovedLines.Text() + ".");
    }
    return lines;
}

std::vector<std::string> RotationReportLines(const TemplateReport& report)
{
    std::vector<std::string> lines;
    if (report.stuck > 0) {
        lines.push_back(status::kWarningPrefix + std::to_string(report.stuck) +
                        status::kPositionsOrHeadingsWillNotMove + report.stuckLines.Text() + ".");
    }
    return lines;
}

} // namespace kestrovan
