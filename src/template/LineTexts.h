#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "template/BlockList.h"

namespace kestrovan {

/**
 * The numbers and first characters of some lines of a file, for naming them to the user. The texts share large
 * blocks that are never moved, so millions of lines cost their short texts and a few bytes more, never a copy.
 */
class LineTexts
{
public:
    // How much of a line is kept, in bytes; a longer line is cut there (before a UTF-8 sequence) and "..." says so.
    static constexpr std::size_t kTextLimit = 80;

    // Keeps the line's number (from 1) and its first characters; returns the index they are found by.
    std::uint32_t Add(std::size_t number, std::string_view line);
    std::size_t Number(std::uint32_t index) const { return m_lines[index].number; }
    std::string_view Text(std::uint32_t index) const
    {
        const Line& line = m_lines[index];
        return {m_blocks[line.block].get() + line.offset, line.size};
    }

private:
    /** Where a kept line's text stands. */
    struct Line
    {
        std::uint64_t number = 0;
        std::uint32_t block = 0;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;
    };

    static constexpr std::size_t kBlockSize = std::size_t(1) << 20;

    BlockList<Line> m_lines;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = kBlockSize; // of the last block: a full one makes the first Add start a block
};

} // namespace kestrovan
