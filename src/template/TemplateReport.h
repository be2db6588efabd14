#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "template/BlockList.h"
#include "template/CopyStyle.h"
#include "template/LineScan.h"
#include "template/LookAlikeChoice.h"
#include "template/MapBounds.h"
#include "template/MapPoint.h"
#include "template/NameTable.h"
#include "template/RecordTables.h"
#include "template/VariableTable.h"
#include "text/ReportLine.h"

namespace kestrovan {

/** Line numbers for a warning: each line once, in order; after ten it only knows that there are more. */
class LineList
{
public:
    // Lines come in file order; a line that is already the last one is not added again.
    void Add(std::size_t lineNumber);
    // "L1, L2, L3", or the first ten followed by ", and more".
    std::string Text() const;
    // Exactly one line.
    bool Single() const { return m_count == 1; }

private:
    static constexpr std::size_t kShown = 10;
    std::size_t m_lines[kShown + 1] = {};
    std::size_t m_count = 0; // at most kShown + 1
};

/** An array that looks like a position, for the list of what stays. */
struct LookAlikeLine
{
    std::uint64_t line = 0;
    bool moves = false;
};

/**
 * What the user is told about a template: how many positions move, and everything a copy leaves where it was,
 * line by line. Lines are added as they are read; some things are known only at the file's end (which variables
 * hold positions, which arrays lie near the base), so Finish decides them before the report is read.
 */
class TemplateReport
{
public:
    std::uint64_t positions = 0;        // positions that move
    std::uint64_t unmovedPositions = 0; // position commands that do not
    LineList unmovedLines;
    std::uint64_t stuck = 0; // with a turn: position commands that do not move and heading commands that do not turn
    LineList stuckLines;
    std::uint64_t lookAlikes = 0; // arrays that look like positions near the base but do not move
    LineList lookAlikeLines;
    std::uint64_t movedLookAlikes = 0; // arrays that look like positions and move, as the user asked
    std::uint64_t placeholders = 0;    // positions at 0 , 0, left as they are
    LineList placeholderLines;
    std::uint64_t seaLevelHeights = 0; // moved positions above the sea with a height, which a copy adds to
    std::vector<std::string> names;    // the names every copy shares, in order; at most eleven are kept
    std::uint64_t nameCount = 0;

    void Add(const LineScan& scan, std::size_t lineNumber);
    // Decides what waited for the whole file: the positions given to position variables and the elements of the
    // records that loops read join the box, which must hold every other moved position already, and decisions
    // (one for each the scanner asked for) says what becomes of each look-alike and each element of a record.
    void Finish(const VariableTable& variables, const NameTable& sharedNames, const RecordTables& tables,
                const LookAlikeChoice& choice, MapBounds& box, std::vector<Decision>& decisions);
    // The arrays that look like positions, in file order, and whether each moves.
    std::vector<LookAlikeLine> LookAlikeLines() const;
    // Where the arrays stand that look like positions near the base, for the preview.
    std::vector<MapPoint> LookAlikePositions() const;
    // One line for everything that stays, "line N: WHAT: REASON", in file order; headings only when asked.
    std::vector<std::string> DetailLines(bool withHeadings) const;

private:
    /** What became of an entry when the file was read to its end. */
    enum class Outcome : std::uint8_t
    {
        Open,            // not decided yet
        Gone,            // nothing to say: it moves, or it is an array far from the base
        UnmovedPosition, // a position command left alone
        UnturnedHeading, // a heading command left alone
        Placeholder,
        LookAlike,
        MovedLookAlike,  // an array that looks like a position, moved as the user asked
        HeightAsWritten, // a sea-level position that moves, its height left as written
        FollowsObject    // a position command whose argument is where an object stands: no warning
    };

    // One for everything that stays, or may. The elements of a record that follow each other on a line share one
    // entry (a run, whose elements are kept in m_elements), and the record's own entry joins that run when the
    // record closes right after it: a table's record line takes one entry, not one an element.
    struct Entry
    {
        std::uint64_t line = 0;
        std::uint64_t wordsBegin = 0; // a position command's words in m_words; a run's first element in m_elements
        std::uint32_t wordCount = 0;  // a run: its number of elements
        float x = 0.0f;
        float y = 0.0f;
        std::uint32_t variable = LineSpan::kNoVariable;
        std::uint32_t decision = LineSpan::kNoDecision; // a run: its first element's, the others' counting on
        std::uint32_t table = LineSpan::kNoDecision;    // a record's table, a loop command's block
        std::uint32_t element = 0;                      // a run: its first element's index
        std::uint32_t name = 0;                         // a command's name as written, in m_entryNames (0: none)
        LineStay::Holds holds = LineStay::Holds::Other;
        std::uint8_t role = 0;
        bool closesRecord = false; // a run: its record closes after its last element
        bool followsObject = false;
        LineStay::What what = LineStay::What::Array;
        LineStay::Reason reason = LineStay::Reason::None;
        Outcome outcome = Outcome::Open;
        bool atZero = false;
    };
    /** An element of a record in a run: what it holds, and what became of it. */
    struct Element
    {
        float x = 0.0f;
        float y = 0.0f;
        LineStay::Holds holds = LineStay::Holds::Other;
        bool atZero = false;
        bool third = false; // its array has a third element, a height
        Outcome outcome = Outcome::Open;
    };

    // Adds the line's stay to the run that the last entry is, when it is that run's next element or its record's
    // end; a run that closes is joined no more.
    bool JoinsRun(const LineStay& stay, std::uint64_t lineNumber);
    // The k-th element of a run, as an entry of its own.
    Entry ElementEntry(const Entry& run, std::uint32_t k) const;
    // What becomes of the k-th element of a run by the role the loops over its table give it.
    Outcome DecideElement(const RecordTables& tables, const Entry& run, std::uint32_t k, const Element& element,
                          MapBounds& box, std::vector<Decision>& decisions);
    // What becomes of a record's entry (element: how many elements it has): it stays when it is too short for an
    // element a loop reads.
    void DecideRecord(const RecordTables& tables, Entry& record) const;

    // The reason of a detail line.
    static std::string Reason(const Entry& entry);
    // The number of a name as written (cut to the first 24 bytes), kept once however many entries name it.
    std::uint32_t NameNumber(std::string_view name);

    // While the file is read: everything that stays, or may, in file order, in blocks, so that a long table's
    // entries are never copied to grow. Finish keeps what stays in m_entries.
    BlockList<Entry> m_found;
    BlockList<Element> m_elements;
    std::vector<Entry> m_entries;
    Entry* m_openRun = nullptr;     // the run the last entry is, while its record is open
    std::uint32_t m_recordName = 0; // the number of the name a record's detail lines give
    std::vector<std::string> m_entryNames{std::string()};
    std::unordered_map<std::string, std::uint32_t> m_entryNameNumbers;
    std::vector<std::uint32_t> m_words; // variables named in the arguments of position commands that stay
};

// What loading a template reports: "Positions: N, center: X , Y", then the warnings about what will not move and
// the note about placeholders, and a warning when nothing moves.
ReportLines LoadReportLines(const TemplateReport& report, float centerX, float centerY);
// What a copy does to the heights above the sea, in the given mode: "Heights: K sea-level positions will follow the
// ground.", or nothing when there are none; then what becomes of the names every copy shares, if any: a warning
// that they will be the same in every copy, or with unique names how many end in the copy's number and a warning
// naming those kept (keptNames, as the template writes them).
ReportLines HeightAndNameReportLines(const TemplateReport& report, HeightMode heights, bool uniqueNames = false,
                                     const std::vector<std::string>& keptNames = {});
// Whether a line is one of those about the names that HeightAndNameReportLines says.
bool IsNameReportLine(std::string_view line);
// One line for every name, in the order first found: "line N: name NAME: ends in the copy's number", "...: kept"
// (kept marks them by index) or, without unique names, "...: the same in every copy".
std::vector<std::string> NameDetailLines(const NameTable& names, bool uniqueNames, const std::vector<bool>& kept);
// What a turned copy reports besides the file: a warning naming the lines with positions or headings that will
// not move, or nothing.
ReportLines RotationReportLines(const TemplateReport& report);

} // namespace kestrovan
