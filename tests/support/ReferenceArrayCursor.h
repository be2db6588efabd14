#pragma once

#include <cstddef>
#include <string_view>

namespace kestrovan::reference {

// The position just past the quoted string that opens at line[quote] (" or '; a doubled quote continues the
// string), or the line's end when the string does not end on the line.
std::size_t SkipQuotedString(std::string_view line, std::size_t quote);

/**
 * Walks the elements of an SQF array on one line. Elements are split at the commas of the array's own depth:
 * whatever is nested in (), [] or {} and every quoted string belong to the element that holds them. A "//"
 * outside strings starts a comment, so an array still open there does not close on the line.
 */
class ArrayCursor
{
public:
    // open is the position of the array's "[" in the line.
    ArrayCursor(std::string_view line, std::size_t open) : m_line(line), m_next(open + 1) {}

    // Moves to the next element; false once the array has no more. An empty array has one empty element.
    bool Next();
    // The current element's text, untrimmed, and where it begins in the line.
    std::string_view Element() const { return m_line.substr(m_begin, m_end - m_begin); }
    std::size_t ElementBegin() const { return m_begin; }
    // Walks to the end of the array; true when its "]" closes it on the line.
    bool Finish();
    // Once finished: the position just past the closing "]".
    std::size_t End() const { return m_next; }

private:
    std::string_view m_line;
    std::size_t m_next;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_done = false;
    bool m_closed = false;
};

} // namespace kestrovan::reference
