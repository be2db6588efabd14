#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kestrovan {

/**
 * A running checksum of a stream of bytes, the same however the stream is cut into pieces: FNV-1a over 8-byte
 * words, each product turned by 29 bits so that the high bits reach the low ones too, in four lanes so that the
 * multiplications of neighbouring words overlap. It tells a file that changed
 * between two readings at a small fraction of a reading's cost; it is no defence against someone who wants two
 * files to agree.
 */
class ByteChecksum
{
public:
    void Add(const char* data, std::size_t size)
    {
        m_total += size;
        if (m_pending > 0) {
            const std::size_t take = size < kStripe - m_pending ? size : kStripe - m_pending;
            std::memcpy(m_stripe + m_pending, data, take);
            m_pending += take;
            data += take;
            size -= take;
            if (m_pending < kStripe) {
                return;
            }
            MixStripe(m_stripe);
            m_pending = 0;
        }
        // The lanes stay in registers over the whole run of stripes.
        std::uint64_t lane0 = m_lanes[0];
        std::uint64_t lane1 = m_lanes[1];
        std::uint64_t lane2 = m_lanes[2];
        std::uint64_t lane3 = m_lanes[3];
        for (; size >= kStripe; data += kStripe, size -= kStripe) {
            lane0 = Mix(lane0, Word(data));
            lane1 = Mix(lane1, Word(data + 8));
            lane2 = Mix(lane2, Word(data + 16));
            lane3 = Mix(lane3, Word(data + 24));
        }
        m_lanes[0] = lane0;
        m_lanes[1] = lane1;
        m_lanes[2] = lane2;
        m_lanes[3] = lane3;
        std::memcpy(m_stripe, data, size);
        m_pending = size;
    }

    // The checksum of every byte added so far.
    std::uint64_t Value() const
    {
        std::uint64_t value = kOffset;
        for (const std::uint64_t lane : m_lanes) {
            value = (value ^ lane) * kPrime;
        }
        for (std::size_t i = 0; i < m_pending; ++i) {
            value = (value ^ static_cast<unsigned char>(m_stripe[i])) * kPrime;
        }
        return (value ^ m_total) * kPrime;
    }

private:
    static constexpr std::size_t kStripe = 32;
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;

    static std::uint64_t Word(const char* at)
    {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        return word;
    }
    static std::uint64_t Mix(std::uint64_t lane, std::uint64_t word)
    {
        const std::uint64_t product = (lane ^ word) * kPrime;
        return (product << 29) | (product >> 35);
    }
    void MixStripe(const char* stripe)
    {
        for (std::size_t lane = 0; lane < 4; ++lane) {
            m_lanes[lane] = Mix(m_lanes[lane], Word(stripe + 8 * lane));
        }
    }

    std::uint64_t m_lanes[4] = {kOffset, kOffset ^ 1u, kOffset ^ 2u, kOffset ^ 3u};
    char m_stripe[kStripe] = {};
    std::size_t m_pending = 0; // bytes of m_stripe waiting for the rest of their stripe
    std::uint64_t m_total = 0;
};

} // namespace kestrovan
