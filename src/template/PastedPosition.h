#pragma once

#include <optional>
#include <string_view>

namespace kestrovan {

/** X and Y of a position as scripts and the editor write it, for example "[6120.5, 10250.25, 0]". */
struct PastedPosition
{
    float x = 0.0f;
    float y = 0.0f;
};

// Two or three numbers (field rules, d exponents too) separated by a comma and/or blanks, optionally inside one
// pair of brackets and followed by a ";". Every element must be a number as a whole, and X and Y finite in single
// precision. nullopt for anything else, a lone number included.
std::optional<PastedPosition> ParsePastedPosition(std::string_view text);

} // namespace kestrovan
