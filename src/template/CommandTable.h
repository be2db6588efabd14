#pragma once

#include <cstdint>
#include <string_view>

namespace kestrovan {

/** Where an SQF command keeps what a copy of the base rewrites. */
enum class CommandKind : std::uint8_t
{
    ArrayPosition,   // the argument array is the position: _v setPos [x, y, z]
    CreatingPosition // the argument array is the position or holds it: createVehicle ["T", [x, y, z], ...]
};

/** One row of the command table. */
struct CommandEntry
{
    std::string_view name;
    CommandKind kind;
};

// The command the word names, matched without regard to case, or nullptr. The word is a whole word: the caller
// makes sure no letter, digit or "_" stands right before or after it.
const CommandEntry* FindCommand(std::string_view word);

} // namespace kestrovan
