#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrovan {

/** Where an SQF command keeps what a copy of the base rewrites. */
enum class CommandKind : std::uint8_t
{
    ArrayPosition,     // the argument array is the position: _v setPos [x, y, z]
    CreatingPosition,  // the argument array is the position or holds it: createVehicle ["T", [x, y, z], ...]
    HeadingAngle,      // one number of degrees follows: _v setDir 135.5
    HeadingVector,     // the argument array is a direction: _v setVectorDir [a, b, c]
    HeadingVectorPair, // the argument array holds two directions: _v setVectorDirAndUp [[a, b, c], [d, e, f]]
    HeadingInArray,    // the argument array's third element is an angle: _t setTriggerArea [5, 20, 45, true]
    Naming,            // a quoted string follows that names the object: _v setVehicleVarName "gate"
    FirstElement,      // the argument array's first element is a position: nearestObjects [[x, y, z], [], 20]
    NoPosition,        // the argument array is no position, whatever it looks like: setMarkerSize [200, 150]
    NamedVariable      // the argument array's first element names a variable: missionNamespace setVariable ["v", 1]
};

/** What else a command says about what it places. */
enum CommandFlag : std::uint8_t
{
    kSeaLevel = 1,     // the position's Z is a height above the sea, not above the ground under it
    kMarkerName = 2,   // the argument array's first element names a marker
    kObjectHeading = 4 // the heading of an object, which a loop may take from the records it reads
};

// Whether the command places a position (and is reported as a position when it cannot be moved).
inline bool IsPositionCommand(CommandKind kind)
{
    return kind == CommandKind::ArrayPosition || kind == CommandKind::CreatingPosition;
}

/** One row of the command table. */
struct CommandEntry
{
    std::string_view name;
    CommandKind kind;
    std::uint8_t flags = 0; // CommandFlag bits
    // A creating command's argument array: the element that is the position in its array form, for a loop whose
    // records give it (createVehicle [_x select 0, _x select 1, [], 0, "NONE"]).
    std::uint8_t positionElement = 1;
};

/** A function, or a command with its position on the left, whose argument array holds positions: the array
 *  before "call NAME", "spawn NAME" or the command. */
struct ArgumentsEntry
{
    std::string_view name;
    std::uint16_t positions = 0; // bit K: element K is a position (bit 15: the array itself is)
    std::uint8_t heading = 0xFF; // the element that is a heading in degrees, or 0xFF
    bool pairs = false;          // a position element may be a pair of positions, both of which move
};
inline constexpr std::uint16_t kWholeArray = 0x8000;

/** A command whose argument is code given as strings: the string that follows it, or strings of its array. */
struct CodeArgumentEntry
{
    std::string_view name;
    std::uint8_t element = kEveryElement; // the element of the argument array that is code
    static constexpr std::uint8_t kEveryElement = 0xFF;
};

// The command the word names that takes code in strings (compile, setTriggerStatements, ...), without regard to
// case, or nullptr.
const CodeArgumentEntry* FindCodeArgumentCommand(std::string_view word);
// Whether the word names a command whose value is the position of an object or a marker (getPos, position,
// getMarkerPos, modelToWorld, ...), without regard to case: a position built from it follows that object.
bool IsObjectPositionCommand(std::string_view word);
// The function after "call" or "spawn" that the name gives, without regard to case, or nullptr.
const ArgumentsEntry* FindFunction(std::string_view name);
// The command the word names that takes an array on its left as its position, or nullptr.
const ArgumentsEntry* FindLeftArgumentCommand(std::string_view word);

// The command the word names, matched without regard to case, or nullptr. The word is a whole word: the caller
// makes sure no letter, digit or "_" stands right before or after it.
const CommandEntry* FindCommand(std::string_view word);

// Where the next byte at or after from stands that a scan of a line has to look at: a letter that begins a command
// name (in either case), a quote or a "/". It may also stop at a few other bytes, which the caller passes over;
// text.size() when there is none. Sixteen bytes are looked at in one step where the processor allows.
std::size_t NextCommandStop(std::string_view text, std::size_t from);
// The stops of a scan of code among the 64 bytes from from on (fewer at the text's end), as bits from the lowest:
// those of NextCommandStop and every bracket, ",", ";" and "=", the bytes a scan of code reads as tokens.
std::uint64_t TokenStopsAt(std::string_view text, std::size_t from);

} // namespace kestrovan
