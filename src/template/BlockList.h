#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace kestrovan {

/**
 * A list that only grows, kept in blocks of a fixed size. Growing never copies what is already there, so a list
 * of millions of entries never holds two copies of itself, as a vector does while it grows.
 */
template <typename T> class BlockList
{
public:
    void PushBack(const T& value)
    {
        if ((m_size & (kBlockSize - 1)) == 0) {
            m_blocks.emplace_back(new T[kBlockSize]);
        }
        m_blocks.back()[m_size & (kBlockSize - 1)] = value;
        ++m_size;
    }
    std::size_t Size() const { return m_size; }
    const T& operator[](std::size_t index) const { return m_blocks[index >> kBlockBits][index & (kBlockSize - 1)]; }
    T& operator[](std::size_t index) { return m_blocks[index >> kBlockBits][index & (kBlockSize - 1)]; }
    // Keeps the first size entries (no more than there are) and gives back the blocks beyond them.
    void Shrink(std::size_t size)
    {
        if (size >= m_size) {
            return;
        }
        m_size = size;
        m_blocks.resize((size + kBlockSize - 1) >> kBlockBits);
    }

private:
    static constexpr std::size_t kBlockBits = 13;
    static constexpr std::size_t kBlockSize = std::size_t(1) << kBlockBits;

    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
};

} // namespace kestrovan
