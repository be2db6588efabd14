#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestrovan {

/** A piece of a template line that a copy rewrites: the text in [begin, end) and the numbers read from it. */
struct LineSpan
{
    enum class Kind : std::uint8_t
    {
        Position, // from just after the position's "[" to the end of Y; first is X, second is Y
        Heading,  // the number of a setDir; first is the angle in degrees
        VectorA,  // the first number of a direction vector; first is a, second is b
        VectorB,  // the second number of the same vector; first is a, second is b
        Height,   // the third element of a sea-level position; first is 1 when it is one plain number
        // An array that its decision makes a position or a direction (an element of a table's records, or an array
        // that looks like a position): from just after its "[" to the end of its second element; first and second
        // are its first two numbers.
        Array
    };
    static constexpr std::uint32_t kNoVariable = ~std::uint32_t(0);
    static constexpr std::uint32_t kNoDecision = ~std::uint32_t(0);

    std::size_t begin = 0;
    std::size_t end = 0;
    Kind kind = Kind::Position;
    float first = 0.0f;
    float second = 0.0f;
    // A position given to a variable: it moves only when the variable turns out to be a position variable, which
    // the whole file decides. kNoVariable for every other span.
    std::uint32_t variable = kNoVariable;
    // What the whole file decides of an element of a table's records or of an array that looks like a position:
    // the number of that decision, counted in file order (the same in every reading). Headings and heights of
    // records carry the decision of their element. kNoDecision for every other span.
    std::uint32_t decision = kNoDecision;

    bool Conditional() const { return variable != kNoVariable || decision != kNoDecision; }
};

/** What the whole file decides of an array that looks like a position, or of an element of a table's records. */
enum class Decision : std::uint8_t
{
    Stays,
    Position,         // it moves
    SeaLevelPosition, // it moves, and the height after it follows as a sea-level position's does
    Vector,           // it turns as a direction vector
    Heading           // it turns as a heading in degrees
};

/** Something of a line that a copy leaves where it is, or may, and why. */
struct LineStay
{
    enum class What : std::uint8_t
    {
        PositionCommand, // a position command whose position is not moved
        HeadingCommand,  // a heading command whose heading cannot turn
        Placeholder,     // a position at 0 , 0
        Array,           // an array of two or three elements that starts with two plain numbers
        Assignment,      // an array given to a variable: a position when the variable is a position variable
        Height,          // a sea-level position whose height the copy leaves as written
        Record,          // a record of a table: its table and how many elements it has
        RecordElement,   // an element of a record: what it holds, for what the loops over its table make of it
        LoopCommand      // a command whose argument is an element of the records a loop reads
    };
    /** What an element of a record holds. */
    enum class Holds : std::uint8_t
    {
        Numbers,    // an array whose first two elements are plain numbers
        NotNumbers, // an array whose first two elements are not both plain numbers
        Pair,       // an array of two arrays of plain numbers: a direction and an up vector
        Number,     // one plain number
        Other       // anything else
    };
    enum class Reason : std::uint8_t
    {
        None,
        NoArray,             // "no array after the command"
        NotClosed,           // "the array does not close on the line"
        NotPlainNumber,      // "X or Y is not a plain number"
        NoPosition,          // "no position in the array"
        NotPlainHeading,     // "heading is not a plain number"
        HeightHoldsPosition, // "height holds another position"
        RadiansHeading,      // "heading is in radians"
        MissingElement       // "no element N"
    };

    std::size_t offset = 0;
    std::string_view name; // a command's name as written in the line
    What what = What::Array;
    Reason reason = Reason::None;
    float x = 0.0f; // Array and Assignment
    float y = 0.0f;
    bool atZero = false; // Assignment, RecordElement: X and Y both read as zero, so a placeholder if anything
    bool third = false;  // RecordElement: its array has a third element, a height
    // PositionCommand: its argument takes its place from an object's or a marker's position (getPos _o), so it
    // follows that object wherever the copy puts it.
    bool followsObject = false;
    std::uint32_t variable = LineSpan::kNoVariable; // Assignment
    // PositionCommand: the variables named in its argument are words[wordsBegin, wordsEnd) of the scan.
    std::uint32_t wordsBegin = 0;
    std::uint32_t wordsEnd = 0;
    // Array, RecordElement: the number of its decision. Record, RecordElement: its table; LoopCommand: its loop.
    std::uint32_t decision = LineSpan::kNoDecision;
    std::uint32_t table = LineSpan::kNoDecision;
    // Record: its number of elements; RecordElement and LoopCommand: the element's index.
    std::uint32_t element = 0;
    Holds holds = Holds::Other; // RecordElement
    std::uint8_t role = 0;      // LoopCommand: the ElementRole its command gives the element
};

/** What the scanner finds in one line. Cleared and refilled line after line, so its buffers are reused. */
struct LineScan
{
    std::vector<LineSpan> spans;      // in text order, never overlapping
    std::vector<LineStay> stays;      // in text order
    std::vector<std::uint32_t> words; // variable numbers, for the stays of position commands
    // The command of each height span, while the line is scanned: a height that holds another span is dropped
    // and reported by its command.
    struct HeightCommand
    {
        std::size_t heightBegin = 0;
        LineStay command;
    };
    std::vector<HeightCommand> heightCommands;
    bool recordHeights = false;         // the elements of records hold heights too
    std::uint32_t unmovedPositions = 0; // position commands whose position is not moved
    std::uint32_t unturnedHeadings = 0; // heading commands whose heading cannot be turned

    void Clear()
    {
        spans.clear();
        stays.clear();
        words.clear();
        heightCommands.clear();
        recordHeights = false;
        unmovedPositions = 0;
        unturnedHeadings = 0;
    }
    // The positions that move whatever the rest of the file holds.
    std::size_t PositionCount() const
    {
        std::size_t count = 0;
        for (const LineSpan& span : spans) {
            count += span.kind == LineSpan::Kind::Position && !span.Conditional() ? 1 : 0;
        }
        return count;
    }
};

} // namespace kestrovan
