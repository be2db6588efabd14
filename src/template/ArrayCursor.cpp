/*
 * Walks the elements of an array within one line, each Next marking the span up to a comma at the
 * array's own depth. Quoted strings and nested brackets are passed over, and a // comment ends the
 * walk as the line's end does. Finish runs through what is left and tells whether "]" closed the
 * array.
 */
#include "template/ArrayCursor.h"

#include <array>

namespace kestrovan {

namespace {

// The characters an array walk has to look at; it passes over every other one.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {'"', '\'', '/', '[', '(', '{', ']', ')', '}', ','}) {
        stops[c] = true;
    }
    return stops;
}();

} // namespace

// quote must be the index of the opening mark. A doubled mark belongs to the string: "a""b" from 0
// gives 6, just past the last mark. An unclosed string gives the line's size.
std::size_t SkipQuotedString(std::string_view line, std::size_t quote)
{
    const char mark = line[quote];
    std::size_t i = quote + 1;
    while (i < line.size()) {
        if (line[i] != mark) {
            ++i;
        } else if (i + 1 < line.size() && line[i + 1] == mark) {
            i += 2;
        } else {
            return i + 1;
        }
    }
    return line.size();
}

bool ArrayCursor::Next()
{
    if (m_done) {
        return false;
    }
    m_begin = m_next;
    // Counts open brackets whatever their kind: in [1,2],3] the first comma is at depth 1 and
    // passed over, the second ends the element.
    std::size_t depth = 0;
    std::size_t i = m_next;
    while (i < m_line.size()) {
        const char c = m_line[i];
        if (!kStops[static_cast<unsigned char>(c)]) {
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            i = SkipQuotedString(m_line, i);
            continue;
        }
        if (c == '/' && i + 1 < m_line.size() && m_line[i + 1] == '/') {
            break;
        }
        if (c == '[' || c == '(' || c == '{') {
            ++depth;
        } else if (c == ']' || c == ')' || c == '}') {
            if (depth == 0) {
                // Only the array's own bracket closes it; a stray ")" or "}" leaves it broken.
                m_end = i;
                m_next = i + 1;
                m_done = true;
                m_closed = c == ']';
                return true;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            m_end = i;
            m_next = i + 1;
            return true;
        }
        ++i;
    }
    // The array is cut short here, yet what was left, even if empty, is still given as a last
    // element.
    m_end = i;
    m_next = i;
    m_done = true;
    m_closed = false;
    return true;
}

bool ArrayCursor::Finish()
{
    while (Next()) {
    }
    return m_closed;
}

} // namespace kestrovan
