#pragma once

#include <cmath>

namespace kestrovan {

// Rounds a double-precision result to the nearest float. Sums and products are worked out in double and every
// stored coordinate goes through here, so the window, the CLI and the copy round alike.
inline float ToFloat(double value)
{
    return static_cast<float>(value);
}

// From here on the whole part no longer fits 32 bits, so the four-decimal coordinate text cannot show it.
inline constexpr float kPrintableLimit = 2147483648.0f;

// Whether the coordinate text can show the value with four decimals.
inline bool IsPrintable(float value)
{
    return std::isfinite(value) && std::fabs(value) < kPrintableLimit;
}

} // namespace kestrovan
