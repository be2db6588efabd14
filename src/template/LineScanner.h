#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "template/LineScan.h"
#include "template/LineTokens.h"
#include "template/NameTable.h"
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
    // The names found so far that a copy shares with its template.
    const NameTable& Names() const { return m_names; }

    // Where the names stand in a line the copy keeps: the offsets just past each use, where a copy with unique
    // names adds its suffix. A word of code outside strings and comments that is a name without regard to case,
    // and a string whose whole text is a name, also inside the code of a string. Lines the copy drops go to
    // PassOver, as for Scan.
    void FindNameUses(std::string_view line, const NameTable& names, std::vector<std::size_t>& uses);

private:
    struct Level;

    // Scans the code of one level: the line itself at depth 0, the code of a string inside it at depth 1, and so on.
    void ScanCode(std::size_t depth, std::string_view code, LineScan& out);
    Level& LevelAt(std::size_t depth);
    // Takes out every height span that another span lies in, and reports its command.
    static void DropHeightsAroundSpans(LineScan& out);
    // The level of this depth with the code read into its tokens.
    Level& ReadLevel(std::size_t depth, std::string_view code);
    // The code of a string of the code at this depth, its doubled quotes made one, with the depth below set up to
    // read it.
    std::string_view StringCode(std::size_t depth, std::string_view code, const Token& string);
    // An offset of the code at this depth, as an offset of the line.
    std::size_t ToLine(std::size_t depth, std::size_t offset) const;
    void FindNamesIn(std::size_t depth, std::string_view code, const NameTable& names, std::vector<std::size_t>& uses);

    std::vector<std::unique_ptr<Level>> m_levels;
    VariableTable m_variables;
    NameTable m_names;
    std::string m_nameText; // kept for the names read from strings
    std::string_view m_line;
    bool m_inBlockComment = false;
};

// One line scanned by a scanner of its own, for callers that scan a line now and then.
void ScanTemplateLine(std::string_view line, LineScan& out);

} // namespace kestrovan
