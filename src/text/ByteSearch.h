#pragma once

// Byte searches look at sixteen bytes in one step with SSE2 where the processor has it (every x86-64 does), and
// at one byte at a time elsewhere.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTROVAN_SSE2 1
#endif
#if defined(_MSC_VER) && !defined(__clang__)
#include <intrin.h>
#endif

namespace kestrovan {

// The index of the lowest set bit of a mask that is not 0.
inline int LowestSetBit(unsigned mask)
{
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long index = 0;
    _BitScanForward(&index, mask);
    return static_cast<int>(index);
#else
    return __builtin_ctz(mask);
#endif
}

// The index of the lowest set bit of a 64-bit mask that is not 0.
inline int LowestSetBit64(unsigned long long mask)
{
#if defined(_MSC_VER) && !defined(__clang__)
    unsigned long index = 0;
    _BitScanForward64(&index, mask);
    return static_cast<int>(index);
#else
    return __builtin_ctzll(mask);
#endif
}

} // namespace kestrovan
