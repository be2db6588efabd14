#include "template/LineTexts.h"

#include <cstring>

namespace kestrovan {

std::uint32_t LineTexts::Add(std::size_t number, std::string_view line)
{
    static constexpr std::string_view kMore = "...";
    std::size_t cut = line.size();
    if (cut > kTextLimit) {
        cut = kTextLimit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0u) == 0x80u) {
            --cut;
        }
    }
    const std::size_t size = cut < line.size() ? cut + kMore.size() : cut;
    if (m_used + size > kBlockSize) {
        m_blocks.emplace_back(new char[kBlockSize]);
        m_used = 0;
    }
    char* to = m_blocks.back().get() + m_used;
    std::memcpy(to, line.data(), cut);
    if (cut < line.size()) {
        std::memcpy(to + cut, kMore.data(), kMore.size());
    }
    Line kept;
    kept.number = number;
    kept.block = static_cast<std::uint32_t>(m_blocks.size() - 1);
    kept.offset = static_cast<std::uint32_t>(m_used);
    kept.size = static_cast<std::uint32_t>(size);
    m_used += size;
    m_lines.PushBack(kept);
    return static_cast<std::uint32_t>(m_lines.Size() - 1);
}

} // namespace kestrovan
