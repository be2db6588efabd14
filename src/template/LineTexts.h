#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace kestrovan {

/**
 * The numbers and first characters of some lines of a file, for naming them to the user. Each line is one record
 * (its number, its length, its text) in large blocks that are never moved, so millions of lines cost their short
 * texts and nine bytes more each, never a copy.
 */
class LineTexts
{
public:
    // How much of a line is kept, in bytes; a longer line is cut there (before a UTF-8 sequence) and "..." says so.
    static constexpr std::size_t kTextLimit = 80;
    // The index of a line that could not be kept: beyond 4 GB of texts. It has no number and no text.
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    // Keeps the line's number (from 1) and its first characters; returns the index they are found by.
    std::uint32_t Add(std::size_t number, std::string_view line);
    std::size_t Number(std::uint32_t index) const
    {
        if (index == kNone) {
            return 0;
        }
        std::uint64_t number = 0;
        std::memcpy(&number, Record(index), sizeof number);
        return static_cast<std::size_t>(number);
    }
    std::string_view Text(std::uint32_t index) const
    {
        if (index == kNone) {
            return {};
        }
        const char* record = Record(index);
        return {record + kHeader, static_cast<unsigned char>(record[sizeof(std::uint64_t)])};
    }

private:
    static constexpr std::size_t kBlockBits = 20;
    static constexpr std::size_t kBlockSize = std::size_t(1) << kBlockBits;
    static constexpr std::size_t kMostBlocks = std::size_t(1) << (32 - kBlockBits);
    static constexpr std::size_t kHeader = sizeof(std::uint64_t) + 1; // the number, then the text's length

    const char* Record(std::uint32_t index) const
    {
        return m_blocks[index >> kBlockBits].get() + (index & (kBlockSize - 1));
    }

    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_used = kBlockSize; // of the last block: a full one makes the first Add start a block
};

} // namespace kestrovan
