#pragma once

#include <cstddef>
#include <vector>

namespace kestrovan {

/**
 * A list that only grows, kept in blocks of a fixed size. Growing never copies what is already there, so a list
 * of millions of entries never holds two copies of itself, as a vector does while it grows. A block is only
 * reserved when it is started, so its memory is touched as it fills.
 */
template <typename T> class BlockList
{
public:
    // The entry added, which stays where it is while the list grows.
    T& PushBack(const T& value)
    {
        if ((m_size & (kBlockSize - 1)) == 0) {
            m_blocks.emplace_back();
            m_blocks.back().reserve(kBlockSize);
        }
        m_blocks.back().push_back(value);
        ++m_size;
        return m_blocks.back().back();
    }
    std::size_t Size() const { return m_size; }
    const T& operator[](std::size_t index) const { return m_blocks[index >> kBlockBits][index & (kBlockSize - 1)]; }
    T& operator[](std::size_t index) { return m_blocks[index >> kBlockBits][index & (kBlockSize - 1)]; }
    // Calls f on every entry, in order.
    template <typename F> void ForEach(F&& f)
    {
        for (std::vector<T>& block : m_blocks) {
            for (T& value : block) {
                f(value);
            }
        }
    }
    // Keeps the first size entries (no more than there are) and gives back the blocks beyond them.
    void Shrink(std::size_t size)
    {
        if (size >= m_size) {
            return;
        }
        m_size = size;
        m_blocks.resize((size + kBlockSize - 1) >> kBlockBits);
        if (!m_blocks.empty()) {
            m_blocks.back().resize(size - ((m_blocks.size() - 1) << kBlockBits));
        }
    }
    // Gives back every block.
    void Clear()
    {
        m_blocks = std::vector<std::vector<T>>();
        m_size = 0;
    }

private:
    static constexpr std::size_t kBlockBits = 12;
    static constexpr std::size_t kBlockSize = std::size_t(1) << kBlockBits;

    std::vector<std::vector<T>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace kestrovan
