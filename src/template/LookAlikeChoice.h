#pragma once

#include <cstdint>
#include <vector>

namespace kestrovan {

/** Which arrays that look like positions move: all of them when asked, but for those the user keeps. */
struct LookAlikeChoice
{
    bool move = false;
    std::vector<std::uint32_t> kept; // by the look-alike's number in file order, from 0, ascending
};

} // namespace kestrovan
