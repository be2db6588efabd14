#pragma once

#include <cstddef>
#include <cstdint>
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
        VectorB   // the second number of the same vector; first is a, second is b
    };

    std::size_t begin = 0;
    std::size_t end = 0;
    Kind kind = Kind::Position;
    float first = 0.0f;
    float second = 0.0f;
};

/** What the scanner finds in one line. Cleared and refilled line after line, so its buffer is reused. */
struct LineScan
{
    std::vector<LineSpan> spans;        // in text order, never overlapping
    std::uint32_t unmovedPositions = 0; // position commands whose position is not moved
    std::uint32_t unturnedHeadings = 0; // heading commands whose heading cannot be turned

    void Clear()
    {
        spans.clear();
        unmovedPositions = 0;
        unturnedHeadings = 0;
    }
    std::size_t PositionCount() const
    {
        std::size_t count = 0;
        for (const LineSpan& span : spans) {
            count += span.kind == LineSpan::Kind::Position ? 1 : 0;
        }
        return count;
    }
};

} // namespace kestrovan
