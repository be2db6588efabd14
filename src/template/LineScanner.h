#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "template/LineScan.h"
#include "template/LineTokens.h"
#include "template/NameTable.h"
#include "template/RecordTables.h"
#include "template/VariableTable.h"

namespace kestrovan {

class ArrayView;
struct ElementReference;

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
    // The tables of records and the loops over them; Finish decides them once the last line is read.
    const RecordTables& Tables() const { return m_tables; }
    void Finish() { m_tables.Finish(); }
    // How many decisions the lines read so far asked for (arrays that look like positions, elements of records).
    std::uint32_t Decisions() const { return m_decisions; }
    // The names found so far that a copy shares with its template.
    const NameTable& Names() const { return m_names; }
    // The names found since the last call were found on this line.
    void MarkNamesFoundOn(std::uint64_t lineNumber) { m_names.SetLineOfNew(lineNumber); }

    // Where the names stand in a line the copy keeps: the offsets just past each use, where a copy with unique
    // names adds its suffix. A word of code outside comments that is a name without regard to case, in the line
    // and in every string that holds code (one a command runs, or one with a ";", "{", "=", "this", "_this" or
    // "_x" or anything the reading reads as code), and a string whose whole text is a name. Lines the copy drops
    // go to PassOver, as for Scan.
    void FindNameUses(std::string_view line, const NameTable& names, std::vector<std::size_t>& uses);

private:
    struct Level;
    struct CodeScan;
    struct Frame;
    /** A command inside a block whose argument is an element of the records the block's loop reads. */
    struct LoopUse
    {
        std::size_t token;
        std::uint32_t block;
        std::uint32_t element;
        ElementRole role;
    };
    static constexpr std::size_t kNoFrame = ~std::size_t(0);
    static constexpr std::size_t kMostFrames = 1024;

    // Scans the code of one level: the line itself at depth 0, the code of a string inside it at depth 1, and so on.
    void ScanCode(std::size_t depth, std::string_view code, LineScan& out);
    // Its steps, in order.
    void FindStatementEnds(CodeScan& scan);
    void FollowStructure(CodeScan& scan);
    void ReadCommands(CodeScan& scan);
    void ReadAssignments(CodeScan& scan);
    void ReadArgumentArrays(CodeScan& scan);
    void ReadLookAlikes(CodeScan& scan);
    void ReadStrings(CodeScan& scan);

    void AddSpan(CodeScan& scan, const LineSpan& span) const;
    void AddStay(CodeScan& scan, const LineStay& stay) const;
    void AddCommandStay(CodeScan& scan, std::size_t command, LineStay stay);
    void WordsOf(CodeScan& scan, std::size_t command, LineStay& stay);
    bool NamesObjectPosition(const CodeScan& scan, const LineStay& stay) const;
    void ReadFirstElementPosition(CodeScan& scan, std::size_t command, const LineStay& stay);
    void AddPosition(CodeScan& scan, const ArrayView& array, std::string_view name);
    void ReadPositionElement(CodeScan& scan, const ArrayView& array, std::size_t delimiter, std::string_view name,
                             bool pairs);

    // Tables, records and loops.
    void FollowAssignment(CodeScan& scan, std::size_t equals, bool loops);
    bool FollowLoop(CodeScan& scan, std::size_t from, std::uint32_t block);
    /** An element of a record that ends on the line: read once the line's other rules have taken theirs. */
    struct RecordElement
    {
        std::uint32_t table;
        std::uint32_t element;
        bool onThisLine;        // it began on this line, so its text is there
        std::size_t begin;      // where it begins, when it began on this line
        std::size_t end;        // where it ends: its comma or the record's "]"
        std::size_t firstToken; // its first token, or Token::kNone
    };
    RecordElement ElementOf(const Frame& record, std::size_t end) const;
    void ReadRecordElements(CodeScan& scan);
    // Reads the element and gives its stay, which the caller adds.
    LineStay ReadRecordElement(CodeScan& scan, const RecordElement& record);
    // codeFollows: a token other than a comment is known to follow on the line.
    void StartRecordElement(Frame& record, std::string_view code, std::size_t from, bool codeFollows) const;
    bool ReadVectorPairElement(CodeScan& scan, const ArrayView& pair, std::uint32_t decision);
    void ReadLoopCommand(CodeScan& scan, std::size_t command);
    void ReadLoopParams(CodeScan& scan, std::size_t open);
    void SayOfLoop(CodeScan& scan, std::size_t command, std::uint32_t element, ElementRole role);
    ElementReference ReadLoopArgument(std::string_view code, std::size_t from);
    std::uint32_t ElementOfVariable(std::string_view name);
    std::uint32_t BlockNumber(std::size_t frame);
    std::size_t InnermostBlock() const;

    Level& LevelAt(std::size_t depth);
    // Takes out every height span that another span lies in, and reports its command.
    void DropHeightsAroundSpans(LineScan& out);
    // The level of this depth with the code read into its tokens.
    Level& ReadLevel(std::size_t depth, std::string_view code);
    // The code of a string of the code at this depth, its doubled quotes made one, with the depth below set up to
    // read it.
    std::string_view StringCode(std::size_t depth, std::string_view code, const Token& string);
    // An offset of the code at this depth, as an offset of the line.
    std::size_t ToLine(std::size_t depth, std::size_t offset) const;
    // isCode: the code is known to be code (the line itself, a string a command runs); otherwise what it holds
    // decides.
    void FindNamesIn(std::size_t depth, std::string_view code, bool isCode, const NameTable& names,
                     std::vector<std::size_t>& uses);

    std::vector<std::unique_ptr<Level>> m_levels;
    VariableTable m_variables;
    NameTable m_names;
    RecordTables m_tables;
    std::string m_nameText; // kept for the names read from strings
    std::string_view m_line;
    bool m_inBlockComment = false;
    std::vector<char> m_droppedSpans;

    // What lasts from line to line of the structure: the brackets open, a table whose "[" is still to come (at
    // that offset of the line, or at the next token when Token::kNone), a block closed whose forEach is still to
    // come, and the decisions asked for so far.
    std::vector<Frame> m_frames;
    std::size_t m_framesBeyond = 0;
    std::uint64_t m_lineCount = 0;
    std::uint32_t m_pendingTable = RecordTables::kNone;
    std::size_t m_pendingTableAt = Token::kNone;
    std::uint64_t m_pendingTableLine = 0;
    std::uint32_t m_pendingLoop = RecordTables::kNone;
    bool m_awaitingTable = false; // forEach was read, its table is still to come
    std::uint32_t m_decisions = 0;
    std::size_t m_elementVariables = 0; // variables that hold an element, in the blocks open
    std::size_t m_recordFrames = 0;     // tables and records open
};

// One line scanned by a scanner of its own, for callers that scan a line now and then.
void ScanTemplateLine(std::string_view line, LineScan& out);

} // namespace kestrovan
