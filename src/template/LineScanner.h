#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "template/LineScan.h"
#include "template/LineTokens.h"
#include "template/VariableTable.h"

namespace kestrovan {

/**
 * Reads a template line by line and finds what a copy rewrites: the positions to move and the headings to turn,
 * with every command, placeholder and array that stays where it is. Each line is read once into tokens and the
 * commands are interpreted on them; the code inside quoted strings is read the same way, string by string, so a
 * line costs time linear in its length times how deeply its strings nest. Text from a "//" outside strings, and
 * block comments across lines, are not looked at. What lasts from line to line (an open block comment, the
 * variables) is kept, so one scanner reads one template from its first line to its last.
 */
class LineScanner
{
public:
    LineScanner();
    ~LineScanner();
    LineScanner(const LineScanner&) = delete;
    LineScanner& operator=(const LineScanner&) = delete;

    // A line that the copy keeps (without its line end).
    void Scan(std::string_view line, LineScan& out);
    // A line that the copy drops: only whether a block comment is open after it counts.
    void PassOver(std::string_view line);

    const VariableTable& Variables() const { return m_variables; }

private:
    struct Level;

    // Scans the code of one level: the line itself at depth 0, the code of a string inside it at depth 1, and so on.
    void ScanCode(std::size_t depth, std::string_view code, LineScan& out);
    Level& LevelAt(std::size_t depth);

    std::vector<std::unique_ptr<Level>> m_levels;
    VariableTable m_variables;
    std::string_view m_line;
    bool m_inBlockComment = false;
};

// One line scanned by a scanner of its own, for callers that scan a line now and then.
void ScanTemplateLine(std::string_view line, LineScan& out);

} // namespace kestrovan
