#include "ReferenceArrayCursor.h"

#include <array>

#include "text/ByteSearch.h"

namespace kestrovan::reference {

namespace {

// The characters an array walk has to look at; it passes over every other one.
constexpr std::array<bool, 256> kStops = [] {
    std::array<bool, 256> stops{};
    for (const unsigned char c : {'"', '\'', '/', '[', '(', '{', ']', ')', '}', ','}) {
        stops[c] = true;
    }
    return stops;
}();

// Where the next mark stands at or after i, or the line's end; sixteen bytes at a time where the processor allows.
std::size_t NextMark(std::string_view line, std::size_t i, char mark)
{
#ifdef KESTROVAN_SSE2
    const __m128i marks = _mm_set1_epi8(mark);
    while (i + 16 <= line.size()) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + i));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, marks)));
        if (found != 0) {
            return i + static_cast<std::size_t>(LowestSetBit(found));
        }
        i += 16;
    }
#endif
    while (i < line.size() && line[i] != mark) {
        ++i;
    }
    return i;
}

} // namespace

std::size_t SkipQuotedString(std::string_view line, std::size_t quote)
{
    const char mark = line[quote];
    std::size_t i = quote + 1;
    while (i < line.size()) {
        i = NextMark(line, i, mark);
        if (i >= line.size()) {
            break;
        }
        if (i + 1 < line.size() && line[i + 1] == mark) {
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

} // namespace kestrovan::reference
