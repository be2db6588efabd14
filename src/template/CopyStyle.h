#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovan {

/** What a copy adds to the Z of a position given above the sea. */
enum class HeightMode : std::uint8_t
{
    Ground,  // each object keeps its height above the ground under it
    Shape,   // the base keeps its shape and is lifted or lowered as a whole
    Absolute // nothing is added: the heights stay as written
};

/** How a copy is written besides where it goes. */
struct CopyStyle
{
    HeightMode heights = HeightMode::Ground;
    // Added to every name the copy shares with its template ("_008"); empty leaves the names as they are.
    std::string nameSuffix;
    // The names that keep their text all the same, compared without regard to case: another file reads them.
    std::vector<std::string> keptNames;
};

// "ground", "shape" or "absolute", as the command line and the configuration write the modes.
const char* HeightModeName(HeightMode mode);
// The mode a name stands for; false for any other text.
bool ReadHeightMode(std::string_view name, HeightMode& mode);

} // namespace kestrovan
