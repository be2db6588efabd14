#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/ByteSearch.h"

namespace kestrovan {

/**
 * Finds the line ends of a buffer one after another. With SSE2 it marks the LFs of 64 bytes at a time in one
 * bitset and answers the next line end from it, so that short lines do not start a new search each.
 */
class LineEndFinder
{
public:
    LineEndFinder(const char* text, std::size_t size) : m_text(text), m_size(size) {}

    // The first LF at or after from, or the size when there is none. Each from is at or after the one before.
    std::size_t Next(std::size_t from)
    {
        if (from >= m_size) {
            return m_size;
        }
#ifdef KESTROVAN_SSE2
        if (from >= m_blockEnd) {
            Mark(from);
        }
        std::uint64_t ends = m_ends & (~std::uint64_t(0) << (from - m_block));
        while (ends == 0) {
            if (m_blockEnd >= m_size) {
                return m_size;
            }
            Mark(m_blockEnd);
            ends = m_ends;
        }
        return m_block + static_cast<std::size_t>(LowestSetBit64(ends));
#else
        const void* end = std::memchr(m_text + from, '\n', m_size - from);
        return end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - m_text) : m_size;
#endif
    }

private:
#ifdef KESTROVAN_SSE2
    static constexpr std::size_t kBlock = 64;

    // Marks the LFs of the block that starts at the offset.
    void Mark(std::size_t at)
    {
        m_block = at;
        m_blockEnd = at + kBlock;
        m_ends = 0;
        if (m_blockEnd <= m_size) {
            const __m128i lf = _mm_set1_epi8('\n');
            for (std::size_t i = 0; i < kBlock; i += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_text + at + i));
                const auto mask = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lf)));
                m_ends |= std::uint64_t(mask) << i;
            }
            return;
        }
        // The last bytes of the buffer, which a 16-byte load would read past.
        for (std::size_t i = 0; at + i < m_size; ++i) {
            m_ends |= std::uint64_t(m_text[at + i] == '\n' ? 1 : 0) << i;
        }
    }

    std::size_t m_block = 0;
    std::size_t m_blockEnd = 0; // nothing is marked yet
    std::uint64_t m_ends = 0;   // bit i: an LF at m_block + i
#endif
    const char* m_text = nullptr;
    std::size_t m_size = 0;
};

} // namespace kestrovan
