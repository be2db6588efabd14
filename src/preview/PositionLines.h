#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "template/MapPoint.h"

namespace kestrovan {

/** Where a position of a template stands in its file: for the preview's tooltip. */
struct PositionLine
{
    MapPoint at;
    std::size_t line = 0; // counted from 1
    std::string text;     // the line, cut at kPositionLineTextLimit characters
};

inline constexpr std::size_t kPositionLineTextLimit = 80;

// Every position a copy moves, in file order, with its line number and text, read by the one scanner line by line.
// Read when asked for only: the window needs it when the pointer first rests on a dot.
std::vector<PositionLine> ReadPositionLines(const std::string& path);

} // namespace kestrovan
