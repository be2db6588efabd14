/*
 * Packs each line's number, length and shortened text end to end into fixed-size blocks, and makes
 * the record's place its index.
 */
#include "template/LineTexts.h"

namespace kestrovan {

std::uint32_t LineTexts::Add(std::size_t number, std::string_view line)
{
    static constexpr std::string_view kMore = "...";
    std::size_t cut = line.size();
    if (cut > kTextLimit) {
        cut = kTextLimit;
        // A three-byte character at offsets 79 to 81 moves the cut from 80 back to 79.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) {
            --cut;
        }
    }
    const std::size_t size = cut < line.size() ? cut + kMore.size() : cut;
    if (m_used + kHeader + size > kBlockSize) {
        if (m_blocks.size() == kMostBlocks) {
            return kNone;
        }
        m_blocks.emplace_back(new char[kBlockSize]);
        m_used = 0;
    }
    char* record = m_blocks.back().get() + m_used;
    const auto kept = static_cast<std::uint64_t>(number);
    std::memcpy(record, &kept, sizeof kept);
    // At most 83 (80 and the dots), so one byte holds it.
    record[sizeof kept] = static_cast<char>(size);
    char* text = record + kHeader;
    std::memcpy(text, line.data(), cut);
    if (cut < line.size()) {
        std::memcpy(text + cut, kMore.data(), kMore.size());
    }
    // Block number above, offset in the low 20 bits; the header's nine bytes must fit after the
    // offset, so no index equals kNone.
    const auto index = static_cast<std::uint32_t>(((m_blocks.size() - 1) << kBlockBits) | m_used);
    m_used += kHeader + size;
    return index;
}

} // namespace kestrovan
